-- Reference rows every installation starts with. Rows whose values the programs recognise
-- (by id or by text) come first in each table; rows invented so that a list offers real
-- choices are marked "example data".

------------------------------------------------------------------------------------------------
-- Settings
------------------------------------------------------------------------------------------------

-- The schema version that the updater compares, the two calculation modes, and the last
-- withholding-certificate number issued (empty until the first one is issued).
INSERT INTO SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) VALUES ('PRSE_VERSION', '3.0.1');
INSERT INTO SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) VALUES ('PRSE_MODO_IMPORTE_MINIMO', '1');
INSERT INTO SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) VALUES ('PRSE_MODO_IMPORTE_FIJO', '1');
INSERT INTO SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) VALUES ('PRSE_ULTIMO_COMPROBANTE', '');

------------------------------------------------------------------------------------------------
-- Calculation types of the catalogue, recognised by their descriptions
------------------------------------------------------------------------------------------------

INSERT INTO SEL_TB_TIPOS_CALCULOS (STIC_ID, STIC_DESCRIPCION, STIC_OBSERVACIONES) VALUES
    (1, 'VARIABLE', 'Alícuota sobre la base imponible, según los rangos de alícuotas'),
    (2, 'FIJO', 'Cantidad fija de módulos, según los rangos de módulos'),
    (3, 'FIJO PROPORCIONAL', 'Módulos proporcionales a la base imponible, según los rangos de módulos'),
    (4, 'FIJO ESCALA', 'Cantidad de módulos por escala');

-- Taxable-base calculation types: the ids the operation editor computes a base for.
INSERT INTO SEL_TB_TIPOS_CALCULO_BI (SCBI_ID, SCBI_DESCRIPCION, SCBI_OBSERVACIONES, AUSU_ID, SCBI_FULTMOD) VALUES
    (1, 'MAYOR ENTRE VALOR CONTRACTUAL Y VALUACION FISCAL',
        'El valor contractual o la valuación fiscal ponderada, el mayor de los dos', 'QZ', '2008-02-01'),
    (3, 'VALOR CONTRACTUAL', 'El valor contractual total', 'QZ', '2008-02-01'),
    (6, 'VALUACION FISCAL', 'La valuación fiscal ponderada', 'QZ', '2008-02-01'),
    (11, 'MAYOR ENTRE VALOR CONTRACTUAL Y VALUACION FISCAL, MENOS PRESTAMO',
        'El mayor entre el valor contractual y la valuación fiscal, menos el préstamo o hipoteca', 'QZ', '2008-02-01'),
    (12, 'VALOR CONTRACTUAL EN MONEDAS', 'El valor contractual total, sumado de sus parciales en cada moneda', 'QZ', '2008-02-01');

------------------------------------------------------------------------------------------------
-- Declarations
------------------------------------------------------------------------------------------------

-- Reasons why the tax does not reach a deed. "Otro" stands for the deed's own text.
-- Example data, except "Otro".
INSERT INTO SEL_TB_NO_ALCANZADOS_DESC (SNAD_ID, SNAD_DESCRIPCION, SNAD_ORDEN, SNAD_TESTIMONIO) VALUES
    (1, 'Acto no gravado por la ley de sellos', 1, 0),
    (2, 'Exención objetiva', 2, -1),
    (3, 'Exención subjetiva', 3, -1),
    (4, 'Impuesto ingresado por otro agente de retención', 4, -1),
    (5, 'Instrumento otorgado en extraña jurisdicción', 5, 0),
    (99, 'Otro', 99, 0);

-- Currencies: the peso is "PES" / "PESOS". Example data, except the peso.
INSERT INTO GLB_TB_MONEDAS (GMON_ID, GMON_DESCRIPCION, GMON_ALIAS) VALUES
    ('PES', 'PESOS', '$'),
    ('DOL', 'DOLARES ESTADOUNIDENSES', 'U$S'),
    ('EUR', 'EUROS', '€');

-- Kinds of performance guarantee and of accessory obligation, keyed by powers of two.
-- Example data, except "Seguro de Caución".
INSERT INTO GLB_TB_TIPOS_GARANTIA_CUMPL (GTGC_ID, GTGC_DESCRIPCION) VALUES
    (1, 'Seguro de Caución'),
    (2, 'Fianza bancaria'),
    (4, 'Depósito en efectivo'),
    (8, 'Pagaré');

INSERT INTO GLB_TB_TIPOS_OBLIG_ACCESORIAS (GTOA_ID, GTOA_DESCRIPCION) VALUES
    (1, 'Seguro de Caución'),
    (2, 'Fianza personal'),
    (4, 'Aval bancario'),
    (8, 'Prenda');

------------------------------------------------------------------------------------------------
-- Parties and real estate
------------------------------------------------------------------------------------------------

-- Document types, with the codes of the national tax agency.
INSERT INTO GLB_TB_AFIP_TIPOS_DOC (GTDC_ID, GTDC_DESCRIPCION, GTDC_FREC_USO) VALUES
    ('80', 'CUIT', 1),
    ('96', 'DNI', 2),
    ('86', 'CUIL', 3),
    ('94', 'PASAPORTE', 4),
    ('89', 'LE', 5),
    ('90', 'LC', 6),
    ('91', 'CI', 7),
    ('99', 'SIN IDENTIFICAR', 8);

-- Company types with the first digit their CUIT must have. "UNIPERSONAL" and "DESCONOCIDA"
-- are recognised by the party rules; the others are example data.
INSERT INTO GLB_TB_TIPOS_SOCIEDAD (GTSO_ID, GTSO_DESCRIPCION, GTSO_CUIT_DIGITO_1) VALUES
    (1, 'UNIPERSONAL', '2'),
    (2, 'SOCIEDAD ANONIMA', '3'),
    (3, 'SOCIEDAD DE RESPONSABILIDAD LIMITADA', '3'),
    (4, 'SOCIEDAD DE HECHO', '3'),
    (5, 'SOCIEDAD COLECTIVA', '3'),
    (6, 'COOPERATIVA', '3'),
    (7, 'ASOCIACION CIVIL', '3'),
    (8, 'FUNDACION', '3'),
    (9, 'ORGANISMO PUBLICO', '3'),
    (99, 'DESCONOCIDA', NULL);

-- Location types of real estate; "EXTRAÑA JURISDICCION" lies outside the home province.
-- Example data, except that one.
INSERT INTO GLB_TB_TIPOS_UBICACION (GTUB_ID, GTUB_DESCRIPCION) VALUES
    (1, 'URBANO'),
    (2, 'SUBURBANO'),
    (3, 'RURAL'),
    (4, 'EXTRAÑA JURISDICCION');

-- Countries of foreign parties. Example data: the codes are invented.
INSERT INTO GLB_TB_AFIP_CODIGOS_PAIS (CPAI_CODIGO, CPAI_PAIS, CPAI_PERSONA) VALUES
    ('50000000016', 'URUGUAY', 'Persona Física'),
    ('50000000024', 'URUGUAY', 'Persona Jurídica'),
    ('50000000032', 'CHILE', 'Persona Física'),
    ('50000000040', 'CHILE', 'Persona Jurídica'),
    ('50000000059', 'BRASIL', 'Persona Física'),
    ('50000000067', 'BRASIL', 'Persona Jurídica'),
    ('50000000075', 'ESPAÑA', 'Persona Física'),
    ('50000000083', 'ESPAÑA', 'Persona Jurídica'),
    ('50000000091', 'ESTADOS UNIDOS', 'Persona Física'),
    ('50000000105', 'ESTADOS UNIDOS', 'Persona Jurídica');

-- Provinces: "TALENA" is the home province. Example data, except "TALENA".
INSERT INTO GLB_TB_PROVINCIAS (GPRO_ID, GPRO_DESCRIPCION, GPRO_JURISDICCION, GPRO_LETRA_PAT) VALUES
    (1, 'TALENA', 924, 'T'),
    (2, 'BUENOS AIRES', 902, 'B'),
    (3, 'CIUDAD AUTONOMA DE BUENOS AIRES', 901, 'C'),
    (4, 'CORDOBA', 904, 'X'),
    (5, 'SANTA FE', 921, 'S'),
    (6, 'MENDOZA', 913, 'M');

-- Localities. Example data.
INSERT INTO GLB_TB_LOCALIDADES (GLOC_ID, GLOC_DESCRIPCION, GPRO_ID) VALUES
    (1, 'TALENA CAPITAL', 1),
    (2, 'PUERTO TALENA', 1),
    (3, 'VILLA SERRANA', 1),
    (4, 'SAN JOSE DEL VALLE', 1),
    (5, 'LAS ACACIAS', 1),
    (6, 'RIO CLARO', 1),
    (7, 'COLONIA NUEVA', 1),
    (8, 'SANTA ROSA DEL NORTE', 1),
    (101, 'LA PLATA', 2),
    (102, 'MAR DEL PLATA', 2),
    (103, 'BAHIA BLANCA', 2),
    (201, 'CIUDAD AUTONOMA DE BUENOS AIRES', 3),
    (301, 'CORDOBA', 4),
    (302, 'RIO CUARTO', 4),
    (401, 'ROSARIO', 5),
    (402, 'SANTA FE', 5),
    (501, 'MENDOZA', 6),
    (502, 'SAN RAFAEL', 6);
