-- Tables of the TAVON_UXA database.

-- Settings, read by name.
CREATE TABLE SEL_TB_PARAMETROS (
    SPRM_NOMBRE TEXT(50) NOT NULL,
    SPRM_VALOR  TEXT(255)
);

-- Laws of the stamp tax; the one in force has no end date.
CREATE TABLE GLB_TB_LEYES (
    GLEY_NRO            INTEGER NOT NULL PRIMARY KEY,
    GLEY_VIGENCIA_DESDE TEXT NOT NULL,
    GLEY_VIGENCIA_HASTA TEXT
);

-- Money value of one module under each law.
CREATE TABLE GLB_TB_VALORES_MODULO (
    GVMO_LEY_NRO      INTEGER NOT NULL,
    GVMO_CONCEPTO     TEXT(20) NOT NULL,
    GVMO_VALOR_MODULO REAL NOT NULL
);
