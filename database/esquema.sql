-- Tables and views of the TAVON_UXA database, shared by TAVON_UXA and the updater kelpa.
--
-- Types: TEXT(n) keeps the width the program writes; INTEGER for whole numbers and codes
-- (CUITs included: 11 digits do not fit in 32 bits, SQLite's INTEGER holds 64); REAL for
-- amounts, percentages and rates; dates as ISO text "YYYY-MM-DD" (" HH:MM:SS" where a time
-- is kept); Yes/No as -1/0.
--
-- Foreign keys (every connection runs PRAGMA foreign_keys = ON) link only a declaration's own
-- rows and the catalogue's own rows. User data never points at reference or catalogue tables
-- through a foreign key: the updater copies old declarations into a new template whose
-- catalogue and reference rows may differ, and a refused row would be lost in that copy.
--
-- Text compared with what a user typed compares without regard to case (COLLATE NOCASE).

------------------------------------------------------------------------------------------------
-- Settings and laws
------------------------------------------------------------------------------------------------

-- Settings, read by name (exact case); a name may repeat, the last row read wins.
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

-- Money value of one module under each law. A law may hold several rows of one tax (the
-- first one read is used), so there is no key; and no link to the laws either.
CREATE TABLE GLB_TB_VALORES_MODULO (
    GVMO_LEY_NRO      INTEGER NOT NULL,
    GVMO_CONCEPTO     TEXT(20) NOT NULL,
    GVMO_VALOR_MODULO REAL NOT NULL
);

------------------------------------------------------------------------------------------------
-- Reference tables (rows ship with the database; nothing in the programs writes them)
------------------------------------------------------------------------------------------------

CREATE TABLE GLB_TB_PROVINCIAS (
    GPRO_ID           INTEGER NOT NULL PRIMARY KEY,
    GPRO_DESCRIPCION  TEXT(50) COLLATE NOCASE,
    GPRO_JURISDICCION INTEGER,
    GPRO_LETRA_PAT    TEXT(1)
);

CREATE TABLE GLB_TB_LOCALIDADES (
    GLOC_ID          INTEGER NOT NULL PRIMARY KEY,
    GLOC_DESCRIPCION TEXT(50) COLLATE NOCASE,
    GPRO_ID          INTEGER REFERENCES GLB_TB_PROVINCIAS (GPRO_ID)
);
CREATE INDEX GLB_IX_LOCALIDADES_PROVINCIA ON GLB_TB_LOCALIDADES (GPRO_ID);

-- Document types: the code is a text of up to three digits.
CREATE TABLE GLB_TB_AFIP_TIPOS_DOC (
    GTDC_ID          TEXT(3) NOT NULL PRIMARY KEY,
    GTDC_DESCRIPCION TEXT(50),
    GTDC_FREC_USO    INTEGER
);

-- Countries of foreign parties and the kind of person each code stands for.
CREATE TABLE GLB_TB_AFIP_CODIGOS_PAIS (
    CPAI_CODIGO  TEXT(11) NOT NULL PRIMARY KEY,
    CPAI_PAIS    TEXT(50),
    CPAI_PERSONA TEXT(50)
);

-- Company types; GTSO_CUIT_DIGITO_1 is the first digit a CUIT of that type must have.
CREATE TABLE GLB_TB_TIPOS_SOCIEDAD (
    GTSO_ID            INTEGER NOT NULL PRIMARY KEY,
    GTSO_DESCRIPCION   TEXT(50),
    GTSO_CUIT_DIGITO_1 TEXT(1)
);

-- Location types of real estate.
CREATE TABLE GLB_TB_TIPOS_UBICACION (
    GTUB_ID          INTEGER NOT NULL PRIMARY KEY,
    GTUB_DESCRIPCION TEXT(50)
);

-- Currencies; the peso is the row "PES" / "PESOS".
CREATE TABLE GLB_TB_MONEDAS (
    GMON_ID          TEXT(3) NOT NULL PRIMARY KEY,
    GMON_DESCRIPCION TEXT(50) NOT NULL,
    GMON_ALIAS       TEXT(10)
);

-- Kinds of performance guarantee and of accessory obligation; each key is a power of two,
-- and a subconcept's mask is the sum of the keys it allows.
CREATE TABLE GLB_TB_TIPOS_GARANTIA_CUMPL (
    GTGC_ID          INTEGER NOT NULL PRIMARY KEY CHECK (GTGC_ID > 0 AND (GTGC_ID & (GTGC_ID - 1)) = 0),
    GTGC_DESCRIPCION TEXT(50) NOT NULL
);

CREATE TABLE GLB_TB_TIPOS_OBLIG_ACCESORIAS (
    GTOA_ID          INTEGER NOT NULL PRIMARY KEY CHECK (GTOA_ID > 0 AND (GTOA_ID & (GTOA_ID - 1)) = 0),
    GTOA_DESCRIPCION TEXT(50) NOT NULL
);

-- Reasons why the stamp tax does not reach a deed; the row described "Otro" stands for the
-- deed's own text. SNAD_TESTIMONIO: the reason still requires the testimony file.
CREATE TABLE SEL_TB_NO_ALCANZADOS_DESC (
    SNAD_ID          INTEGER NOT NULL PRIMARY KEY,
    SNAD_DESCRIPCION TEXT(100) COLLATE NOCASE,
    SNAD_ORDEN       INTEGER,
    SNAD_TESTIMONIO  INTEGER
);

------------------------------------------------------------------------------------------------
-- Stamp-tax catalogue
------------------------------------------------------------------------------------------------

CREATE TABLE SEL_TB_CONCEPTOS (
    SCON_ID          INTEGER NOT NULL PRIMARY KEY,
    SCON_DESCRIPCION TEXT(255)
);

-- Calculation types, recognised by description: "VARIABLE", "FIJO", "FIJO PROPORCIONAL",
-- "FIJO ESCALA".
CREATE TABLE SEL_TB_TIPOS_CALCULOS (
    STIC_ID            INTEGER NOT NULL PRIMARY KEY,
    STIC_DESCRIPCION   TEXT(50),
    STIC_OBSERVACIONES TEXT(255)
);

-- Taxable-base calculation types. The picker shows the first three columns and hides the
-- last two, which record the last change as the other catalogue tables do.
CREATE TABLE SEL_TB_TIPOS_CALCULO_BI (
    SCBI_ID            INTEGER NOT NULL PRIMARY KEY,
    SCBI_DESCRIPCION   TEXT(100),
    SCBI_OBSERVACIONES TEXT(255),
    AUSU_ID            TEXT(10),
    SCBI_FULTMOD       TEXT
);

-- Subconcepts: SSUB_ID = law number * 1000 + code within the law. The first 58 columns in the
-- order in which the subconcept editor inserts them, then SSUB_TESTIMONIO, which no window
-- writes. The role editor lists these column names in this order.
CREATE TABLE SEL_TB_SUBCONCEPTOS (
    SSUB_ID                           INTEGER NOT NULL PRIMARY KEY,
    SSUB_DESCRIPCION                  TEXT(255) COLLATE NOCASE,
    SSUB_LEYVIGENCIA                  TEXT(100) COLLATE NOCASE,
    SSUB_FECHAVIGENCIA                TEXT,
    STIC_ID                           INTEGER REFERENCES SEL_TB_TIPOS_CALCULOS (STIC_ID),
    SSUB_MODULOSMIN                   REAL,
    SSUB_REQUIERE_BASEIMPONIBLE       INTEGER,
    SSUB_VALUACION_FISCAL             INTEGER,
    SSUB_PORC_VALUACION_FISCAL        REAL,
    SSUB_VALUACION_FISCAL_NOMBRE      TEXT(50),
    SSUB_TASACION_JUDICIAL            INTEGER,
    SSUB_PORC_TASACION_JUDICIAL       REAL,
    SSUB_VALOR_CONTRACTUAL            INTEGER,
    SSUB_UT_VCONTRACTUAL              INTEGER,
    SSUB_PORC_VCONTRACTUAL            REAL,
    SSUB_PERIODO_BI                   REAL,
    SSUB_DENOM_VCONTRACTUAL           TEXT(50),
    SSUB_REQUIERE_MONEDA              INTEGER,
    SSUB_DURACION                     INTEGER,
    SSUB_DURACION_DEFAULT             REAL,
    SSUB_DURACION_COTASUP             INTEGER,
    SSUB_DURACION_COTA_SUPERIOR       REAL,
    SSUB_EJECUCION_SUCESIVA           INTEGER,
    SSUB_PRORROGA                     INTEGER,
    SSUB_PRORROGA_DEFAULT             REAL,
    SSUB_PRORROGA_COTASUP             INTEGER,
    SSUB_PRORROGA_COTA_SUPERIOR       REAL,
    SSUB_PERIODOS_SUCESIVOS           INTEGER,
    SSUB_FONDO_REPARO                 INTEGER,
    SSUB_FONDO_REPARO_PORC            REAL,
    SSUB_FONDO_REPARO_NOMBRE          TEXT(50),
    SSUB_FONDO_REPARO_MODO_DEFAULT    TEXT(1),
    SSUB_GARANTIA_CUMPLIMIENTO        INTEGER,
    SSUB_GARANTIA_CUMPLIMIENTO_PORC   REAL,
    SSUB_GARANTIA_CUMPL_MODO_DEFAULT  TEXT(1),
    SSUB_GARANTIA_CUMPL_SUMA          INTEGER,
    SSUB_OBLIG_ACCESORIA              INTEGER,
    SSUB_OBLIG_ACCESORIA_MODO_DEFAULT TEXT(1),
    SSUB_OBLIG_ACCESORIA_PORC         REAL,
    SSUB_OBLIG_ACCESORIA_SUMA         INTEGER,
    SSUB_HECTAREAS                    INTEGER,
    SSUB_TIPO_RETRIBUCION             INTEGER,
    SCBI_ID                           INTEGER REFERENCES SEL_TB_TIPOS_CALCULO_BI (SCBI_ID),
    SCON_ID                           INTEGER REFERENCES SEL_TB_CONCEPTOS (SCON_ID),
    SSUB_EXENCION                     INTEGER,
    SSUB_EXENCION_PORC                REAL,
    SSUB_PAGOACUENTA                  INTEGER,
    SSUB_PAGOACUENTA_PORC             REAL,
    SSUB_CARGA_RAPIDA                 INTEGER,
    SSUB_CARGA_RAPIDA_MONTO           REAL,
    SSUB_SELLADO_MULTIPLE             INTEGER,
    SSUB_SELLADO_MULTIPLE_MONTO       REAL,
    SSUB_CUIT_EN_TRAMITE              INTEGER,
    SSUB_HIPOTECA                     INTEGER,
    SSUB_OBSERVACIONES                TEXT(255),
    SSUB_USOS                         INTEGER,
    AUSU_ID                           TEXT(10),
    SSUB_FULTMOD                      TEXT,
    SSUB_TESTIMONIO                   INTEGER DEFAULT 0
);
CREATE INDEX SEL_IX_SUBCONCEPTOS_CONCEPTO ON SEL_TB_SUBCONCEPTOS (SCON_ID);

-- Rate ranges: SALI_HASTAVALOR -1 = no upper bound. Ranges and roles go with their
-- subconcept when it is deleted.
CREATE TABLE SEL_TB_ALICUOTAS (
    SSUB_ID         INTEGER NOT NULL REFERENCES SEL_TB_SUBCONCEPTOS (SSUB_ID) ON DELETE CASCADE,
    SALI_ID         INTEGER NOT NULL PRIMARY KEY,
    SALI_DESDEVALOR REAL,
    SALI_HASTAVALOR REAL,
    SALI_ALICUOTA   REAL,
    SALI_DIVISOR    REAL,
    SALI_DIVIDENDO  REAL
);
CREATE INDEX SEL_IX_ALICUOTAS_SUBCONCEPTO ON SEL_TB_ALICUOTAS (SSUB_ID);

-- Module ranges: SMOD_HASTAVALOR -1 = no upper bound.
CREATE TABLE SEL_TB_MODULOS (
    SSUB_ID         INTEGER NOT NULL REFERENCES SEL_TB_SUBCONCEPTOS (SSUB_ID) ON DELETE CASCADE,
    SMOD_ID         INTEGER NOT NULL PRIMARY KEY,
    SMOD_DESDEVALOR REAL,
    SMOD_HASTAVALOR REAL,
    SMOD_MODULOS    REAL
);
CREATE INDEX SEL_IX_MODULOS_SUBCONCEPTO ON SEL_TB_MODULOS (SSUB_ID);

-- Roles that the parties of an operation of a subconcept can take.
CREATE TABLE SEL_TB_ROLES (
    SROL_ID                      INTEGER NOT NULL PRIMARY KEY,
    SROL_DESCRIPCION             TEXT(100),
    SROL_REQUERIDO               INTEGER,
    SSUB_ID                      INTEGER NOT NULL
                                 REFERENCES SEL_TB_SUBCONCEPTOS (SSUB_ID) ON DELETE CASCADE,
    SROL_PARTICIPA_IMPUESTO      INTEGER,
    SROL_SM_CARGA_OBLIG          INTEGER,
    SROL_SSUB_ATRIBUTO           TEXT(50),
    SROL_SSUB_ATRIBUTO_VALOR     TEXT(50),
    SROL_SSUB_ATRIBUTO_TABLA     TEXT(50),
    SROL_PERMITE_CUIT_EN_TRAMITE INTEGER,
    AUSU_ID                      TEXT(10),
    SROL_FULTMOD                 TEXT
);
CREATE INDEX SEL_IX_ROLES_SUBCONCEPTO ON SEL_TB_ROLES (SSUB_ID);

------------------------------------------------------------------------------------------------
-- Registry of withholding agents
------------------------------------------------------------------------------------------------

CREATE TABLE SEL_TB_UXA_PADRON (
    SUXA_NRO               INTEGER NOT NULL PRIMARY KEY,
    SUXA_NRO_REGNOTARIAL   INTEGER,
    SUXA_TITULAR_NOMBRE    TEXT(50) COLLATE NOCASE,
    SUXA_TITULAR_CUIT      INTEGER,
    SUXA_DOMICILIO         TEXT(100),
    SUXA_CODPOSTAL         TEXT(10),
    SUXA_TELEFONO          TEXT(20),
    GLOC_ID                INTEGER,
    SUXA_EMAIL             TEXT(80),
    SUXA_ADSCRIPTO1_NOMBRE TEXT(50),
    SUXA_ADSCRIPTO1_CUIT   INTEGER,
    SUXA_ADSCRIPTO2_NOMBRE TEXT(50),
    SUXA_ADSCRIPTO2_CUIT   INTEGER
);

------------------------------------------------------------------------------------------------
-- Sworn declarations
--
-- Every dependent row goes with the row it depends on: header -> deed rows, deposit slips;
-- deed row -> operations, parties, real estate, certificates, testimony records;
-- operation -> contractual values, roles of parties; party -> its roles. The link of a real
-- estate to an operation (SEDO_ID) is no foreign key: the property survives the operation.
-- The header does not point at the agents table: declarations of a deleted agent are kept.
------------------------------------------------------------------------------------------------

CREATE TABLE SEL_TB_UXA_CABDJ (
    SEDJ_NRO               TEXT(17) NOT NULL PRIMARY KEY,
    SEDJ_ANIO              INTEGER,
    SEDJ_MES               INTEGER,
    SEDJ_SECUENCIA         INTEGER,
    SEDJ_ESTADO            INTEGER,
    SEDJ_OBSERVACIONES     TEXT(100),
    SEDJ_TOTAL_RETENIDO    REAL,
    SEDJ_FVENCIMIENTO      TEXT,
    SUXA_NRO               INTEGER,
    SEDJ_TITULAR_NOMBRE    TEXT(50),
    SEDJ_TITULAR_CUIT      INTEGER,
    SEDJ_DOMICILIO         TEXT(100),
    SEDJ_CODPOSTAL         TEXT(10),
    SEDJ_TELEFONO          TEXT(20),
    GLOC_ID                INTEGER,
    SEDJ_ADSCRIPTO1_NOMBRE TEXT(50),
    SEDJ_ADSCRIPTO1_CUIT   INTEGER,
    SEDJ_ADSCRIPTO2_NOMBRE TEXT(50),
    SEDJ_ADSCRIPTO2_CUIT   INTEGER,
    SEDJ_EMAIL             TEXT(50),
    SEDJ_ACRED_MONTO       REAL,
    SEDJ_ACRED_RESOLUCION  TEXT(7),
    SEDJ_MD5               TEXT(32)
);
CREATE INDEX SEL_IX_CABDJ_AGENTE ON SEL_TB_UXA_CABDJ (SUXA_NRO);
-- The declaration list's order (agent, newest period, latest rectification), so that the list
-- and its agent filter read their rows in order without sorting them.
CREATE INDEX SEL_IX_CABDJ_LISTA ON SEL_TB_UXA_CABDJ
    (SUXA_NRO, SEDJ_ANIO DESC, SEDJ_MES DESC, SEDJ_SECUENCIA DESC, SEDJ_NRO DESC);

-- Deed rows. SEDD_FOLIO_HASTA (the deed's last folio) is written only by the updater.
CREATE TABLE SEL_TB_UXA_DETDJ (
    SEDJ_NRO               TEXT(17) NOT NULL
                           REFERENCES SEL_TB_UXA_CABDJ (SEDJ_NRO) ON DELETE CASCADE,
    SEDD_ID                INTEGER NOT NULL,
    SEDD_DIA               INTEGER,
    SEDD_ESCRITURA_NRO     INTEGER,
    SEDD_FOLIO             INTEGER,
    SEDD_TOTAL_IMPUESTO    REAL,
    SEDD_OBSERVACIONES     TEXT(50),
    SEDD_CERTIF_AFIP_MONTO REAL,
    SEDD_ESTADO            TEXT(1),
    SEDD_ALCANZADO         TEXT(1),
    SNAD_ID                INTEGER,
    SNAD_DESC_OTRO         TEXT(255),
    SEDD_FNAME_TESTIMONIO  TEXT(2000) COLLATE NOCASE,
    SEDD_FOLIO_HASTA       INTEGER,
    PRIMARY KEY (SEDJ_NRO, SEDD_ID)
);

CREATE TABLE SEL_TB_UXA_INS_OPERACIONES (
    SEDJ_NRO                    TEXT(17) NOT NULL,
    SEDD_ID                     INTEGER NOT NULL,
    SEDO_ID                     INTEGER NOT NULL,
    SSUB_ID                     INTEGER,
    SINS_BASEIMPONIBLE          REAL,
    SINS_VALUACION_FISCAL       REAL,
    SINS_MODULOS                REAL,
    SINS_ALICUOTA               REAL,
    SINS_IMPUESTO_CALCULADO     REAL,
    SINS_PORC_EXENTO            REAL,
    SINS_MONTO_EXENTO           REAL,
    SINS_MONTO_INICIAL          REAL,
    SINS_MONTO_FINAL            REAL,
    SINS_NRO                    TEXT(20),
    SINS_ADICIONALES            REAL,
    SINS_OBLIG_ACCESORIA_FOP    TEXT(1),
    SINS_OBLIG_ACCESORIA_VALOR  REAL,
    SINS_OBLIG_ACCESORIA_MODO   INTEGER,
    SINS_OBLIG_ACCESORIA_POLIZA TEXT(20),
    SINS_PAGO_CTA_MONTO         REAL,
    SINS_HIPOTECA               REAL,
    SINS_LEY_APLIC_IMPUESTO     TEXT(10),
    SINS_OBS                    TEXT(30),
    SLEX_ID                     INTEGER,
    PRIMARY KEY (SEDJ_NRO, SEDD_ID, SEDO_ID),
    FOREIGN KEY (SEDJ_NRO, SEDD_ID)
        REFERENCES SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) ON DELETE CASCADE
);
CREATE INDEX SEL_IX_INS_OPERACIONES_SUBCONCEPTO ON SEL_TB_UXA_INS_OPERACIONES (SSUB_ID);

CREATE TABLE SEL_TB_UXA_INS_VC (
    SEDJ_NRO               TEXT(17) NOT NULL,
    SEDD_ID                INTEGER NOT NULL,
    SEDO_ID                INTEGER NOT NULL,
    SVCI_ID                INTEGER NOT NULL,
    SVCI_VALOR_CONTRACTUAL REAL,
    SVCI_PORC_IVA          REAL,
    GMON_ID                TEXT(3),
    SVCI_VALORCAMBIO       REAL,
    SVCI_TOTAL             REAL,
    PRIMARY KEY (SEDJ_NRO, SEDD_ID, SEDO_ID, SVCI_ID),
    FOREIGN KEY (SEDJ_NRO, SEDD_ID, SEDO_ID)
        REFERENCES SEL_TB_UXA_INS_OPERACIONES (SEDJ_NRO, SEDD_ID, SEDO_ID) ON DELETE CASCADE
);

-- Parties. SPIN_IB_TIPO and SPIN_IB_NRO are written only by the updater.
CREATE TABLE SEL_TB_UXA_INS_PARTES (
    SPIN_ID              INTEGER NOT NULL,
    SEDJ_NRO             TEXT(17) NOT NULL,
    SEDD_ID              INTEGER NOT NULL,
    GTDC_ID              TEXT(3),
    SPIN_NRODOC          TEXT(20) COLLATE NOCASE,
    SPIN_CUIT            INTEGER,
    SPIN_CUIT_EN_TRAMITE INTEGER,
    SPIN_RSOCIAL         TEXT(100) COLLATE NOCASE,
    SPIN_PORCEXENTO      REAL,
    SPIN_OBS             TEXT(100),
    GTSO_ID              INTEGER,
    SPIN_DOMICILIO       TEXT(50),
    SPIN_CODPOSTAL       TEXT(10),
    GLOC_ID              INTEGER,
    GPRO_ID              INTEGER,
    SPIN_NACIONALIDAD    TEXT(1),
    CPAI_CODIGO          TEXT(11),
    SPIN_IB_TIPO         TEXT(2),
    SPIN_IB_NRO          REAL,
    PRIMARY KEY (SEDJ_NRO, SEDD_ID, SPIN_ID),
    FOREIGN KEY (SEDJ_NRO, SEDD_ID)
        REFERENCES SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) ON DELETE CASCADE
);

CREATE TABLE SEL_TB_UXA_INS_ROLES (
    SEDJ_NRO TEXT(17) NOT NULL,
    SEDD_ID  INTEGER NOT NULL,
    SEDO_ID  INTEGER NOT NULL,
    SPIN_ID  INTEGER NOT NULL,
    SROL_ID  INTEGER,
    SEDR_OBS TEXT(50),
    PRIMARY KEY (SEDJ_NRO, SEDD_ID, SEDO_ID, SPIN_ID),
    FOREIGN KEY (SEDJ_NRO, SEDD_ID, SEDO_ID)
        REFERENCES SEL_TB_UXA_INS_OPERACIONES (SEDJ_NRO, SEDD_ID, SEDO_ID) ON DELETE CASCADE,
    FOREIGN KEY (SEDJ_NRO, SEDD_ID, SPIN_ID)
        REFERENCES SEL_TB_UXA_INS_PARTES (SEDJ_NRO, SEDD_ID, SPIN_ID) ON DELETE CASCADE
);
CREATE INDEX SEL_IX_INS_ROLES_PARTE ON SEL_TB_UXA_INS_ROLES (SEDJ_NRO, SEDD_ID, SPIN_ID);
CREATE INDEX SEL_IX_INS_ROLES_ROL ON SEL_TB_UXA_INS_ROLES (SROL_ID);

-- Real estate. SEDO_ID links it to one operation of the same deed; deleting that operation
-- leaves the property and its link value as they are.
CREATE TABLE SEL_TB_UXA_INS_INMUEBLES (
    SEDJ_NRO                  TEXT(17) NOT NULL,
    SEDD_ID                   INTEGER NOT NULL,
    SEII_ID                   INTEGER NOT NULL,
    SEII_PARTIDA              TEXT(10),
    SEII_VAL_FISCAL           REAL,
    SEII_OBSERVACIONES        TEXT(30),
    SEII_UBIC_LOTE            TEXT(10),
    SEII_UBIC_MANZANA         TEXT(10),
    SEII_UBIC_UFUNCIONAL      TEXT(10),
    SEII_UBIC_CIRCULACION     TEXT(10),
    SEII_UBIC_PISO            TEXT(10),
    SEII_UBIC_DPTO            TEXT(10),
    SEII_UBIC_CALLE           TEXT(50),
    SEII_UBIC_NRO             TEXT(10),
    SEII_UBIC_BARRIO          TEXT(20),
    SEII_UBIC_CIUDAD          TEXT(20),
    SEII_UBIC_DEPARTAMENTO    TEXT(20),
    SEII_UBIC_PROVINCIA       TEXT(15),
    GTUB_ID                   INTEGER,
    SEII_NCAT_SECCION         TEXT(20),
    SEII_NCAT_FRACCION        TEXT(20),
    SEII_NCAT_LOTE            TEXT(20),
    SEII_NCAT_EJIDO           TEXT(10),
    SEII_NCAT_CIRCUNSCRIPCION TEXT(10),
    SEII_NCAT_SECTOR          TEXT(10),
    SEII_NCAT_MANZANA         TEXT(10),
    SEII_NCAT_PARCELA         TEXT(10),
    SEDO_ID                   INTEGER,
    PRIMARY KEY (SEDJ_NRO, SEDD_ID, SEII_ID),
    FOREIGN KEY (SEDJ_NRO, SEDD_ID)
        REFERENCES SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) ON DELETE CASCADE
);

-- Deposit slips; SBDI_ID is numbered by the database.
CREATE TABLE SEL_TB_UXA_BOLDEP (
    SBDI_ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    SBDI_NROBOLETA        TEXT(22),
    SBDI_FECHA_EMISION    TEXT,
    SBDI_FECHA_VENC       TEXT,
    SBDI_UXA_NRO          TEXT(5),
    SBDI_UXA_NOMBRE       TEXT(50),
    SEDJ_NRO              TEXT(17) REFERENCES SEL_TB_UXA_CABDJ (SEDJ_NRO) ON DELETE CASCADE,
    SBDI_POSICION         TEXT(8),
    GBAN_ID               INTEGER,
    GBAN_DESCRIPCION      TEXT(50),
    SBDI_CUENTA           TEXT(20),
    SBDI_IMPORTE          REAL,
    SBDI_INTERES          REAL,
    SBDI_MULTA            REAL,
    SBDI_MULTA_RESOLUCION TEXT(30),
    SBDI_TOTAL            REAL,
    SBDI_ANULADA          INTEGER,
    SSUB_FILIAL_BANCO     TEXT(15),
    SBDI_FORMAS_PAGO      INTEGER,
    SBDI_EFECTIVO         REAL,
    SBDI_CHEQUE1_NRO      TEXT(20),
    SBDI_CHEQUE1_BANCO    TEXT(30),
    SBDI_CHEQUE1_MONTO    REAL,
    SBDI_CHEQUE2_NRO      TEXT(20),
    SBDI_CHEQUE2_BANCO    TEXT(30),
    SBDI_CHEQUE2_MONTO    REAL,
    SBDI_TIPO_BOLETA      INTEGER,
    SBDI_CODIGO_BARRAS    TEXT(80)
);
CREATE INDEX SEL_IX_BOLDEP_DJ ON SEL_TB_UXA_BOLDEP (SEDJ_NRO);
CREATE INDEX SEL_IX_BOLDEP_NRO ON SEL_TB_UXA_BOLDEP (SBDI_NROBOLETA);

-- Withholding certificates; a deed keeps its voided ones ("S") beside the valid one ("N").
CREATE TABLE SEL_TB_UXA_COMP_RET (
    SCRT_NRO               TEXT(19) NOT NULL PRIMARY KEY,
    SEDJ_NRO               TEXT(17) NOT NULL,
    SEDD_ID                INTEGER NOT NULL,
    SCRT_ANULADO           TEXT(1),
    SCRT_MONTO_RETENIDO    REAL,
    SCRT_FECHA_RETENCION   TEXT(10),
    SCRT_FECHA_ESCRITURA   TEXT(10),
    SCRT_UXA_NOMBRE        TEXT(50),
    SCRT_ADSCRIPTO1_NOMBRE TEXT(50),
    SCRT_ADSCRIPTO2_NOMBRE TEXT(50),
    FOREIGN KEY (SEDJ_NRO, SEDD_ID)
        REFERENCES SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) ON DELETE CASCADE
);
CREATE INDEX SEL_IX_COMP_RET_DETALLE ON SEL_TB_UXA_COMP_RET (SEDJ_NRO, SEDD_ID);

-- Testimony texts of the deed rows, written out by the export.
CREATE TABLE SEL_TB_UXA_DJ_TESTIMONIOS (
    SEDJ_NRO        TEXT(17) NOT NULL,
    SEDD_ID         INTEGER NOT NULL,
    SEDJ_TESTIMONIO TEXT,
    FOREIGN KEY (SEDJ_NRO, SEDD_ID)
        REFERENCES SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) ON DELETE CASCADE
);
CREATE INDEX SEL_IX_DJ_TESTIMONIOS_DETALLE ON SEL_TB_UXA_DJ_TESTIMONIOS (SEDJ_NRO, SEDD_ID);

-- Work table of the printed declaration: the parties and the real estate of each deed row of
-- the declaration printed last, each condensed into one text. Rebuilt at every printing.
CREATE TABLE SEL_TMP_DJ_OPER (
    SEDJ_NRO  TEXT(17) NOT NULL,
    SEDD_ID   INTEGER NOT NULL,
    PARTES    TEXT,
    INMUEBLES TEXT,
    PRIMARY KEY (SEDJ_NRO, SEDD_ID)
);

-- A subconcept or a role that declared operations use stays: its declarations would lose the
-- description and the legal reference they print, and the printed declaration would leave out
-- operations whose subconcept is gone. The catalogue windows show this text when they delete.
CREATE TRIGGER SEL_TR_SUBCONCEPTO_EN_USO
BEFORE DELETE ON SEL_TB_SUBCONCEPTOS
WHEN EXISTS (SELECT 1 FROM SEL_TB_UXA_INS_OPERACIONES O WHERE O.SSUB_ID = OLD.SSUB_ID)
BEGIN
    SELECT RAISE(ABORT, 'El subconcepto se usa en operaciones de declaraciones juradas y no se puede borrar');
END;

CREATE TRIGGER SEL_TR_ROL_EN_USO
BEFORE DELETE ON SEL_TB_ROLES
WHEN EXISTS (SELECT 1 FROM SEL_TB_UXA_INS_ROLES R WHERE R.SROL_ID = OLD.SROL_ID)
BEGIN
    SELECT RAISE(ABORT, 'El rol se usa en operaciones de declaraciones juradas y no se puede borrar');
END;

------------------------------------------------------------------------------------------------
-- Views
------------------------------------------------------------------------------------------------

-- One row per subconcept. The table's key comes as SSUB_ID_CONLEY and the view's SSUB_ID is the
-- code within the law. The catalogue browser shows the first eleven columns by position:
-- 0 code, 1 description, 2 remarks, 3 "Tipo" (the concept), 4 hidden, 5 calculation type,
-- 6 hidden, 7 minimum in modules, 8 hidden, 9 legal reference, 10 date; the rest follow.
CREATE VIEW SEL_VW_SUBCONCEPTOS AS
SELECT S.SSUB_ID % 1000 AS SSUB_ID,
       S.SSUB_DESCRIPCION,
       S.SSUB_OBSERVACIONES,
       C.SCON_DESCRIPCION,
       S.SCON_ID,
       T.STIC_DESCRIPCION,
       S.STIC_ID,
       S.SSUB_MODULOSMIN,
       S.SSUB_ID AS SSUB_ID_CONLEY,
       S.SSUB_LEYVIGENCIA,
       S.SSUB_FECHAVIGENCIA,
       S.SSUB_REQUIERE_BASEIMPONIBLE,
       S.SSUB_VALUACION_FISCAL,
       S.SSUB_PORC_VALUACION_FISCAL,
       S.SSUB_VALUACION_FISCAL_NOMBRE,
       S.SSUB_TASACION_JUDICIAL,
       S.SSUB_PORC_TASACION_JUDICIAL,
       S.SSUB_VALOR_CONTRACTUAL,
       S.SSUB_UT_VCONTRACTUAL,
       S.SSUB_PORC_VCONTRACTUAL,
       S.SSUB_PERIODO_BI,
       S.SSUB_DENOM_VCONTRACTUAL,
       S.SSUB_REQUIERE_MONEDA,
       S.SSUB_DURACION,
       S.SSUB_DURACION_DEFAULT,
       S.SSUB_DURACION_COTASUP,
       S.SSUB_DURACION_COTA_SUPERIOR,
       S.SSUB_EJECUCION_SUCESIVA,
       S.SSUB_PRORROGA,
       S.SSUB_PRORROGA_DEFAULT,
       S.SSUB_PRORROGA_COTASUP,
       S.SSUB_PRORROGA_COTA_SUPERIOR,
       S.SSUB_PERIODOS_SUCESIVOS,
       S.SSUB_FONDO_REPARO,
       S.SSUB_FONDO_REPARO_PORC,
       S.SSUB_FONDO_REPARO_NOMBRE,
       S.SSUB_FONDO_REPARO_MODO_DEFAULT,
       S.SSUB_GARANTIA_CUMPLIMIENTO,
       S.SSUB_GARANTIA_CUMPLIMIENTO_PORC,
       S.SSUB_GARANTIA_CUMPL_MODO_DEFAULT,
       S.SSUB_GARANTIA_CUMPL_SUMA,
       S.SSUB_OBLIG_ACCESORIA,
       S.SSUB_OBLIG_ACCESORIA_MODO_DEFAULT,
       S.SSUB_OBLIG_ACCESORIA_PORC,
       S.SSUB_OBLIG_ACCESORIA_SUMA,
       S.SSUB_HECTAREAS,
       S.SSUB_TIPO_RETRIBUCION,
       S.SCBI_ID,
       S.SSUB_EXENCION,
       S.SSUB_EXENCION_PORC,
       S.SSUB_PAGOACUENTA,
       S.SSUB_PAGOACUENTA_PORC,
       S.SSUB_CARGA_RAPIDA,
       S.SSUB_CARGA_RAPIDA_MONTO,
       S.SSUB_SELLADO_MULTIPLE,
       S.SSUB_SELLADO_MULTIPLE_MONTO,
       S.SSUB_CUIT_EN_TRAMITE,
       S.SSUB_HIPOTECA,
       S.SSUB_USOS,
       S.AUSU_ID,
       S.SSUB_FULTMOD,
       S.SSUB_TESTIMONIO,
       B.SCBI_DESCRIPCION
  FROM SEL_TB_SUBCONCEPTOS S
  LEFT JOIN SEL_TB_CONCEPTOS C ON C.SCON_ID = S.SCON_ID
  LEFT JOIN SEL_TB_TIPOS_CALCULOS T ON T.STIC_ID = S.STIC_ID
  LEFT JOIN SEL_TB_TIPOS_CALCULO_BI B ON B.SCBI_ID = S.SCBI_ID;

CREATE VIEW SEL_VW_ROLES AS
SELECT R.SSUB_ID,
       R.SROL_ID,
       R.SROL_DESCRIPCION,
       R.SROL_REQUERIDO,
       R.SROL_PARTICIPA_IMPUESTO,
       R.SROL_SM_CARGA_OBLIG,
       R.SROL_PERMITE_CUIT_EN_TRAMITE,
       R.SROL_SSUB_ATRIBUTO,
       R.SROL_SSUB_ATRIBUTO_VALOR,
       R.SROL_SSUB_ATRIBUTO_TABLA,
       CASE WHEN R.SROL_REQUERIDO <> 0 THEN 'Siempre' ELSE 'Esporádico' END AS EXP_REQUERIDO,
       CASE WHEN R.SROL_PARTICIPA_IMPUESTO <> 0 THEN 'Si' ELSE 'No' END AS EXP_PARTICIPA_IMPUESTO,
       CASE WHEN R.SROL_SM_CARGA_OBLIG <> 0 THEN 'Si' ELSE 'No' END AS EXP_SM_CARGA_OBLIG
  FROM SEL_TB_ROLES R;

-- Nine columns; the rate grid shows 2 "Desde", 4 "Hasta" (no upper bound written out),
-- 5 "Alicuota" and 8 "Expresión" (the rate as its fraction).
CREATE VIEW SEL_VW_ALICUOTAS AS
SELECT A.SSUB_ID,
       A.SALI_ID,
       A.SALI_DESDEVALOR,
       A.SALI_HASTAVALOR,
       CASE WHEN A.SALI_HASTAVALOR = -1 THEN 'Sin límite' ELSE A.SALI_HASTAVALOR END AS EXP_HASTA,
       A.SALI_ALICUOTA,
       A.SALI_DIVISOR,
       A.SALI_DIVIDENDO,
       printf('%g / %g', A.SALI_DIVIDENDO, A.SALI_DIVISOR) AS EXP_EXPRESION
  FROM SEL_TB_ALICUOTAS A;

-- Eight columns; the module grid shows 3 "Desde", 5 "Hasta" and 7 "Monto Impuesto".
CREATE VIEW SEL_VW_MODULOS AS
SELECT M.SSUB_ID,
       M.SMOD_ID,
       M.SMOD_DESDEVALOR,
       M.SMOD_DESDEVALOR AS EXP_DESDE,
       M.SMOD_HASTAVALOR,
       CASE WHEN M.SMOD_HASTAVALOR = -1 THEN 'Sin límite' ELSE M.SMOD_HASTAVALOR END AS EXP_HASTA,
       M.SMOD_MODULOS,
       printf('%g módulos', M.SMOD_MODULOS) AS EXP_MODULOS
  FROM SEL_TB_MODULOS M;

-- One row per deed row. A deed with several operations shows the subconcept of its first
-- operation. REQUIERE_TESTIMONIO follows the deed editor's rule: a reached deed needs its
-- testimony unless the subconcept of its first operation says otherwise (a deed without
-- operations needs it); a deed not reached needs it when its reason says so.
CREATE VIEW SEL_VW_DJ_DETALLE AS
SELECT D.SEDJ_NRO,
       D.SEDD_ID,
       D.SEDD_ESCRITURA_NRO,
       D.SEDD_FOLIO,
       D.SEDD_DIA,
       (SELECT S.SSUB_DESCRIPCION
          FROM SEL_TB_UXA_INS_OPERACIONES O
          JOIN SEL_TB_SUBCONCEPTOS S ON S.SSUB_ID = O.SSUB_ID
         WHERE O.SEDJ_NRO = D.SEDJ_NRO AND O.SEDD_ID = D.SEDD_ID
         ORDER BY O.SEDO_ID
         LIMIT 1) AS SSUB_DESCRIPCION,
       D.SEDD_OBSERVACIONES,
       D.SEDD_TOTAL_IMPUESTO,
       D.SEDD_ESTADO,
       D.SEDD_ALCANZADO,
       D.SEDD_FNAME_TESTIMONIO,
       CASE
           WHEN upper(D.SEDD_ALCANZADO) = 'S' THEN
               IFNULL((SELECT CASE WHEN S.SSUB_TESTIMONIO <> 0 THEN -1 ELSE 0 END
                         FROM SEL_TB_UXA_INS_OPERACIONES O
                         JOIN SEL_TB_SUBCONCEPTOS S ON S.SSUB_ID = O.SSUB_ID
                        WHERE O.SEDJ_NRO = D.SEDJ_NRO AND O.SEDD_ID = D.SEDD_ID
                        ORDER BY O.SEDO_ID
                        LIMIT 1), -1)
           ELSE
               IFNULL((SELECT CASE WHEN N.SNAD_TESTIMONIO <> 0 THEN -1 ELSE 0 END
                         FROM SEL_TB_NO_ALCANZADOS_DESC N
                        WHERE N.SNAD_ID = D.SNAD_ID), 0)
       END AS REQUIERE_TESTIMONIO
  FROM SEL_TB_UXA_DETDJ D;

-- The latest certificate number of each deed row that has certificates, voided ones
-- included (the export prints it). Numbers "02-NNNNN-YYYY-SSSSS" follow each other by year,
-- then by sequence, as the program numbers them: the agent's part, which changes when a new
-- year starts from another declaration's prefix, never decides.
CREATE VIEW SEL_VW_MAX_COMPROB AS
SELECT C.SEDJ_NRO,
       C.SEDD_ID,
       (SELECT U.SCRT_NRO
          FROM SEL_TB_UXA_COMP_RET U
         WHERE U.SEDJ_NRO = C.SEDJ_NRO AND U.SEDD_ID = C.SEDD_ID
         ORDER BY CAST(substr(U.SCRT_NRO, 10, 4) AS INTEGER) DESC,
                  CAST(substr(U.SCRT_NRO, 15, 5) AS INTEGER) DESC,
                  U.SCRT_NRO DESC
         LIMIT 1) AS MAX_SCRT_NRO
  FROM SEL_TB_UXA_COMP_RET C
 GROUP BY C.SEDJ_NRO, C.SEDD_ID;

-- Real estate of the deed rows with the name of its location type. A property whose type is
-- missing is still listed, with no type name, so that the deed editor shows every property.
CREATE VIEW SEL_VW_UXA_DJ_INMUEBLES AS
SELECT I.SEDJ_NRO,
       I.SEDD_ID,
       I.SEII_ID,
       I.SEII_PARTIDA,
       TU.GTUB_DESCRIPCION,
       I.SEII_VAL_FISCAL,
       I.GTUB_ID,
       I.SEII_OBSERVACIONES,
       I.SEDO_ID
  FROM SEL_TB_UXA_INS_INMUEBLES I
  LEFT JOIN GLB_TB_TIPOS_UBICACION TU ON TU.GTUB_ID = I.GTUB_ID;
