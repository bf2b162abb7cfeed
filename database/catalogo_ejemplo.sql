-- Example data: a stamp-tax catalogue with which a new office can try the program.
-- Every row of this file is example data, not the provincial tax agency's catalogue: an office
-- replaces it with the catalogue its agency publishes. It offers, under the law in force,
-- subconcepts usable by notaries (bit 2 of SSUB_USOS) of each calculation type and of each
-- taxable-base rule the operation editor computes, with their rate ranges, module ranges and
-- roles; one subconcept with an exemption, one with payment on account, one with an accessory
-- obligation; one subconcept reserved to another module (not offered); and an earlier law.
--
-- Rates are multipliers of the base (0.02 = 20 / 1000). Range and role ids are numbered in
-- blocks of 1000 per law: law * 1000 + a number within the block.

-- Example data: the law in force and an earlier one, with the value of one module.
INSERT INTO GLB_TB_LEYES (GLEY_NRO, GLEY_VIGENCIA_DESDE, GLEY_VIGENCIA_HASTA) VALUES
    (3905, '1996-01-01', '2005-12-31'),
    (4183, '2006-01-01', NULL);

INSERT INTO GLB_TB_VALORES_MODULO (GVMO_LEY_NRO, GVMO_CONCEPTO, GVMO_VALOR_MODULO) VALUES
    (3905, 'SELLOS', 1.0),
    (4183, 'SELLOS', 1.5);

-- Example data: concepts.
INSERT INTO SEL_TB_CONCEPTOS (SCON_ID, SCON_DESCRIPCION) VALUES
    (1, 'ACTOS Y CONTRATOS SOBRE INMUEBLES'),
    (2, 'CONTRATOS EN GENERAL'),
    (3, 'ACTOS SOBRE SOCIEDADES'),
    (4, 'MANDATOS, PODERES Y CERTIFICACIONES');

-- Example data: subconcepts. The columns not named here take the values of the statement that
-- follows: every Yes/No column 0, the exemption and payment-on-account percentages 0.
INSERT INTO SEL_TB_SUBCONCEPTOS (
    SSUB_ID,
    SSUB_DESCRIPCION,
    SSUB_LEYVIGENCIA,
    SSUB_FECHAVIGENCIA,
    STIC_ID,
    SSUB_MODULOSMIN,
    SSUB_REQUIERE_BASEIMPONIBLE,
    SSUB_VALUACION_FISCAL,
    SSUB_PORC_VALUACION_FISCAL,
    SSUB_VALUACION_FISCAL_NOMBRE,
    SSUB_VALOR_CONTRACTUAL,
    SSUB_UT_VCONTRACTUAL,
    SSUB_PORC_VCONTRACTUAL,
    SSUB_DENOM_VCONTRACTUAL,
    SSUB_REQUIERE_MONEDA,
    SSUB_HIPOTECA,
    SSUB_OBLIG_ACCESORIA,
    SSUB_OBLIG_ACCESORIA_MODO_DEFAULT,
    SSUB_OBLIG_ACCESORIA_PORC,
    SSUB_OBLIG_ACCESORIA_SUMA,
    SCBI_ID,
    SCON_ID,
    SSUB_EXENCION,
    SSUB_EXENCION_PORC,
    SSUB_PAGOACUENTA,
    SSUB_PAGOACUENTA_PORC,
    SSUB_CUIT_EN_TRAMITE,
    SSUB_OBSERVACIONES,
    SSUB_USOS,
    AUSU_ID,
    SSUB_FULTMOD,
    SSUB_TESTIMONIO)
VALUES
    (4183001, 'COMPRAVENTA DE INMUEBLES', 'LEY 4183 - ART 16º - INC a)', '2006-01-01', 1, 10, -1, -1, 1, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', -1, 0, 0, NULL, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Base: el mayor entre el precio y la valuación fiscal', 2, 'QZ', '2008-02-01', -1),
    (4183002, 'HIPOTECAS', 'LEY 4183 - ART 16º - INC b)', '2006-01-01', 1, 5, -1, 0, NULL, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', -1, 0, 0, NULL, NULL, NULL, 3, 1, 0, 0, 0, 0, 0, 'Dos tramos de alícuota según el monto', 2, 'QZ', '2008-02-01', -1),
    (4183003, 'COMPRAVENTA CON PRESTAMO HIPOTECARIO', 'LEY 4183 - ART 16º - INC c)', '2006-01-01', 1, 10, -1, -1, 1, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', -1, -1, 0, NULL, NULL, NULL, 11, 1, 0, 0, 0, 0, 0, 'Base: el mayor entre el precio y la valuación fiscal, menos el préstamo', 2, 'QZ', '2008-02-01', -1),
    (4183004, 'DONACION DE INMUEBLES', 'LEY 4183 - ART 16º - INC d)', '2006-01-01', 1, NULL, -1, -1, 0.8, 'Valuación fiscal', 0, 0, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, 6, 1, 0, 0, 0, 0, 0, 'Base: el 80% de la valuación fiscal', 2, 'QZ', '2008-02-01', -1),
    (4183005, 'PODERES GENERALES', 'LEY 4183 - ART 18º - INC a)', '2006-01-01', 2, NULL, 0, 0, NULL, 'Valuación fiscal', 0, 0, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 4, 0, 0, 0, 0, 0, 'Monto fijo en módulos, sin base imponible', 2, 'QZ', '2008-02-01', 0),
    (4183006, 'CONSTITUCION DE SOCIEDADES', 'LEY 4183 - ART 17º - INC a)', '2006-01-01', 3, NULL, -1, 0, NULL, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', 0, 0, 0, NULL, NULL, NULL, 3, 3, 0, 0, 0, 0, -1, 'Módulos proporcionales al capital', 2, 'QZ', '2008-02-01', -1),
    (4183007, 'LOCACION DE INMUEBLES', 'LEY 4183 - ART 17º - INC b)', '2006-01-01', 1, 5, -1, 0, NULL, 'Valuación fiscal', -1, -1, 1, 'Valor contractual', -1, 0, -1, 'P', 10, 3, 12, 2, 0, 0, 0, 0, 0, 'Admite obligación accesoria', 2, 'QZ', '2008-02-01', 0),
    (4183008, 'FIANZAS Y GARANTIAS', 'LEY 4183 - ART 17º - INC c)', '2006-01-01', 2, NULL, -1, 0, NULL, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', 0, 0, 0, NULL, NULL, NULL, 3, 2, 0, 0, 0, 0, 0, 'Módulos fijos por escala del monto garantizado', 2, 'QZ', '2008-02-01', 0),
    (4183009, 'CERTIFICACION DE FIRMAS', 'LEY 4183 - ART 18º - INC b)', '2006-01-01', 4, NULL, 0, 0, NULL, 'Valuación fiscal', 0, 0, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 4, 0, 0, 0, 0, 0, 'Módulos por escala', 2, 'QZ', '2008-02-01', 0),
    (4183010, 'COMPRAVENTA DE VIVIENDA UNICA', 'LEY 4183 - ART 16º - INC e)', '2006-01-01', 1, 10, -1, -1, 1, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', -1, 0, 0, NULL, NULL, NULL, 1, 1, -1, 50, 0, 0, 0, 'Exención del 50%', 2, 'QZ', '2008-02-01', -1),
    (4183011, 'CESION DE DERECHOS Y ACCIONES', 'LEY 4183 - ART 17º - INC d)', '2006-01-01', 1, NULL, -1, 0, NULL, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', 0, 0, 0, NULL, NULL, NULL, 3, 2, 0, 0, -1, 100, 0, 'Admite pago a cuenta', 2, 'QZ', '2008-02-01', 0),
    (4183012, 'ACTOS DE ORGANISMOS PUBLICOS', 'LEY 4183 - ART 19º - INC a)', '2006-01-01', 1, NULL, -1, 0, NULL, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', 0, 0, 0, NULL, NULL, NULL, 3, 2, 0, 0, 0, 0, 0, 'Habilitado solo para otro módulo: no se ofrece a los escribanos', 1, 'QZ', '2008-02-01', 0),
    (4183013, 'MUTUOS Y PRESTAMOS', 'LEY 4183 - ART 17º - INC e)', '2006-01-01', 1, NULL, -1, 0, NULL, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', -1, 0, 0, NULL, NULL, NULL, 3, 2, 0, 0, 0, 0, 0, 'Habilitado para escribanos y para otro módulo', 6, 'QZ', '2008-02-01', 0),
    (3905001, 'COMPRAVENTA DE INMUEBLES', 'LEY 3905 - ART 12º - INC a)', '1996-01-01', 1, 10, -1, -1, 1, 'Valuación fiscal', -1, 0, 1, 'Valor contractual', 0, 0, 0, NULL, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, 'Ley anterior', 2, 'QZ', '2008-02-01', -1);

INSERT INTO SEL_TB_ALICUOTAS (SSUB_ID, SALI_ID, SALI_DESDEVALOR, SALI_HASTAVALOR, SALI_ALICUOTA, SALI_DIVISOR, SALI_DIVIDENDO) VALUES
    (4183001, 4183001, 0, -1, 0.02, 1000, 20),
    (4183002, 4183002, 0, 100000, 0.01, 1000, 10),
    (4183002, 4183003, 100000, -1, 0.012, 1000, 12),
    (4183003, 4183004, 0, -1, 0.02, 1000, 20),
    (4183004, 4183005, 0, -1, 0.01, 1000, 10),
    (4183007, 4183006, 0, -1, 0.01, 1000, 10),
    (4183010, 4183007, 0, -1, 0.02, 1000, 20),
    (4183011, 4183008, 0, -1, 0.01, 1000, 10),
    (4183012, 4183009, 0, -1, 0.01, 1000, 10),
    (4183013, 4183010, 0, -1, 0.008, 1000, 8),
    (3905001, 3905001, 0, -1, 0.015, 1000, 15);

INSERT INTO SEL_TB_MODULOS (SSUB_ID, SMOD_ID, SMOD_DESDEVALOR, SMOD_HASTAVALOR, SMOD_MODULOS) VALUES
    (4183005, 4183001, 0, -1, 20),
    (4183006, 4183002, 0, 1500000, 0.005),
    (4183006, 4183003, 1500000, -1, 0.004),
    (4183008, 4183004, 0, 15000, 10),
    (4183008, 4183005, 15000, 150000, 30),
    (4183008, 4183006, 150000, -1, 60),
    (4183009, 4183007, 0, -1, 5);

INSERT INTO SEL_TB_ROLES (SROL_ID, SROL_DESCRIPCION, SROL_REQUERIDO, SSUB_ID, SROL_PARTICIPA_IMPUESTO, SROL_SM_CARGA_OBLIG,
    SROL_SSUB_ATRIBUTO, SROL_SSUB_ATRIBUTO_VALOR, SROL_SSUB_ATRIBUTO_TABLA, SROL_PERMITE_CUIT_EN_TRAMITE, AUSU_ID, SROL_FULTMOD) VALUES
    (4183001, 'VENDEDOR', -1, 4183001, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183002, 'COMPRADOR', -1, 4183001, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183003, 'CONYUGE QUE ASIENTE', 0, 4183001, 0, 0, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183004, 'ACREEDOR HIPOTECARIO', -1, 4183002, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183005, 'DEUDOR HIPOTECARIO', -1, 4183002, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183006, 'VENDEDOR', -1, 4183003, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183007, 'COMPRADOR', -1, 4183003, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183008, 'ACREEDOR HIPOTECARIO', 0, 4183003, 0, 0, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183009, 'DONANTE', -1, 4183004, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183010, 'DONATARIO', -1, 4183004, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183011, 'PODERDANTE', -1, 4183005, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183012, 'APODERADO', -1, 4183005, 0, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183013, 'SOCIO', -1, 4183006, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183014, 'SOCIEDAD', -1, 4183006, 0, -1, NULL, NULL, NULL, -1, 'QZ', '2008-02-01'),
    (4183015, 'LOCADOR', -1, 4183007, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183016, 'LOCATARIO', -1, 4183007, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183017, 'FIADOR', 0, 4183007, 0, 0, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183018, 'FIADOR', -1, 4183008, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183019, 'ACREEDOR', -1, 4183008, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183020, 'FIRMANTE', -1, 4183009, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183021, 'VENDEDOR', -1, 4183010, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183022, 'COMPRADOR', -1, 4183010, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183023, 'CEDENTE', -1, 4183011, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183024, 'CESIONARIO', -1, 4183011, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183025, 'ORGANISMO', -1, 4183012, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183026, 'MUTUANTE', -1, 4183013, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (4183027, 'MUTUARIO', -1, 4183013, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (3905001, 'VENDEDOR', -1, 3905001, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01'),
    (3905002, 'COMPRADOR', -1, 3905001, -1, -1, NULL, NULL, NULL, 0, 'QZ', '2008-02-01');

-- Example data: the options the subconcepts above leave unset.
UPDATE SEL_TB_SUBCONCEPTOS SET
    SSUB_TASACION_JUDICIAL = 0,
    SSUB_DURACION = 0,
    SSUB_DURACION_COTASUP = 0,
    SSUB_EJECUCION_SUCESIVA = 0,
    SSUB_PRORROGA = 0,
    SSUB_PRORROGA_COTASUP = 0,
    SSUB_PERIODOS_SUCESIVOS = 0,
    SSUB_FONDO_REPARO = 0,
    SSUB_GARANTIA_CUMPLIMIENTO = 0,
    SSUB_HECTAREAS = 0,
    SSUB_TIPO_RETRIBUCION = 0,
    SSUB_CARGA_RAPIDA = 0,
    SSUB_SELLADO_MULTIPLE = 0;
