#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// Creation of every row of the seven declaration tables: header, deed row, real estate,
// party, operation, contractual value and role of a party. No other code inserts into them.
//
// Each routine binds its values as parameters, numbers the row's own key when `generarId`
// asks for it (the largest key under the same parent plus 1; 1 for the first) and hands it
// back through the key argument; with `generarId` false the caller's key is inserted as it
// is. On any failure it shows its message under its own title and returns false, having
// inserted nothing. No routine opens a transaction: a caller that needs several rows to
// stand or fall together wraps them in one.
//
// An argument of type QVariant may be null and is bound unchanged. Texts are stored as
// given: apostrophes are never doubled.
namespace modABM_dj {

// The columns of the real-estate and party inserts, in the order of their values; the
// editors that rewrite those rows read and write them in the same order.
inline const QStringList ColumnasInmueble = {
    QStringLiteral("SEDJ_NRO"),
    QStringLiteral("SEDD_ID"),
    QStringLiteral("SEII_ID"),
    QStringLiteral("SEII_PARTIDA"),
    QStringLiteral("SEII_VAL_FISCAL"),
    QStringLiteral("SEII_OBSERVACIONES"),
    QStringLiteral("SEII_UBIC_LOTE"),
    QStringLiteral("SEII_UBIC_MANZANA"),
    QStringLiteral("SEII_UBIC_UFUNCIONAL"),
    QStringLiteral("SEII_UBIC_CIRCULACION"),
    QStringLiteral("SEII_UBIC_PISO"),
    QStringLiteral("SEII_UBIC_DPTO"),
    QStringLiteral("SEII_UBIC_CALLE"),
    QStringLiteral("SEII_UBIC_NRO"),
    QStringLiteral("SEII_UBIC_BARRIO"),
    QStringLiteral("SEII_UBIC_CIUDAD"),
    QStringLiteral("SEII_UBIC_DEPARTAMENTO"),
    QStringLiteral("SEII_UBIC_PROVINCIA"),
    QStringLiteral("GTUB_ID"),
    QStringLiteral("SEII_NCAT_SECCION"),
    QStringLiteral("SEII_NCAT_FRACCION"),
    QStringLiteral("SEII_NCAT_LOTE"),
    QStringLiteral("SEII_NCAT_EJIDO"),
    QStringLiteral("SEII_NCAT_CIRCUNSCRIPCION"),
    QStringLiteral("SEII_NCAT_SECTOR"),
    QStringLiteral("SEII_NCAT_MANZANA"),
    QStringLiteral("SEII_NCAT_PARCELA"),
};

inline const QStringList ColumnasParte = {
    QStringLiteral("SPIN_ID"),
    QStringLiteral("SEDJ_NRO"),
    QStringLiteral("SEDD_ID"),
    QStringLiteral("GTDC_ID"),
    QStringLiteral("SPIN_NRODOC"),
    QStringLiteral("SPIN_CUIT"),
    QStringLiteral("SPIN_CUIT_EN_TRAMITE"),
    QStringLiteral("SPIN_RSOCIAL"),
    QStringLiteral("SPIN_PORCEXENTO"),
    QStringLiteral("SPIN_OBS"),
    QStringLiteral("GTSO_ID"),
    QStringLiteral("SPIN_DOMICILIO"),
    QStringLiteral("SPIN_CODPOSTAL"),
    QStringLiteral("GLOC_ID"),
    QStringLiteral("GPRO_ID"),
    QStringLiteral("SPIN_NACIONALIDAD"),
    QStringLiteral("CPAI_CODIGO"),
};

// Titles of the messages of each routine.
inline const QString TituloCabecera = QStringLiteral("Nueva DJ");
inline const QString TituloDetalle = QStringLiteral("Nuevo detalle DJ");
inline const QString TituloInmueble = QStringLiteral("Alta inmueble");
inline const QString TituloParte = QStringLiteral("Nuevo participante");
inline const QString TituloOperacion = QStringLiteral("Nueva operación");
inline const QString TituloValorContractual = QStringLiteral("Nuevo valor contractual parcial");
inline const QString TituloRol = QStringLiteral("Alta de rol");

// The declaration header. The telephone, the associated notaries and the e-mail are stored
// null when empty. A duplicate number shows "Ya existe la  Original para la posicion MM/AAAA"
// (or " Rectificativa " and the sequence in place of " Original").
bool AltaCabeceraDJ(const QString &SEDJ_NRO, qint16 SEDJ_ANIO, qint16 SEDJ_MES,
    qint16 SEDJ_SECUENCIA, qint16 SEDJ_ESTADO, const QVariant &SEDJ_OBSERVACIONES,
    double SEDJ_TOTAL_RETENIDO, qint32 SUXA_NRO, const QString &SEDJ_TITULAR_NOMBRE,
    const QString &SEDJ_TITULAR_CUIT, const QVariant &SEDJ_DOMICILIO,
    const QVariant &SEDJ_CODPOSTAL, const QVariant &SEDJ_TELEFONO, const QVariant &GLOC_ID,
    const QVariant &SEDJ_ADSCRIPTO1_NOMBRE, const QVariant &SEDJ_ADSCRIPTO1_CUIT,
    const QVariant &SEDJ_ADSCRIPTO2_NOMBRE, const QVariant &SEDJ_ADSCRIPTO2_CUIT,
    const QVariant &SEDJ_EMAIL, double SEDJ_ACRED_MONTO, const QString &SEDJ_ACRED_RESOLUCION,
    const QDate &SEDJ_FVENCIMIENTO);

// A deed row; a reason SNAD_ID of 0 is stored null. A duplicate key shows the message on the
// deed number and folio.
bool AltaDetalleDJ(const QString &SEDJ_NRO, qint32 &SEDD_ID, qint16 SEDD_DIA,
    qint32 SEDD_ESCRITURA_NRO, qint32 SEDD_FOLIO, double SEDD_TOTAL_IMPUESTO,
    const QString &SEDD_OBSERVACIONES, const QString &SEDD_ESTADO, const QString &SEDD_ALCANZADO,
    qint32 SNAD_ID, const QString &SNAD_DESC_OTRO, const QString &SEDD_FNAME_TESTIMONIO,
    bool generarId);

// A property of a deed row, without a link to an operation. The remark, the location and
// the cadastral texts are stored null when empty.
bool AltaInmueble(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 &SEII_ID,
    const QString &SEII_PARTIDA, double SEII_VAL_FISCAL, const QString &SEII_OBSERVACIONES,
    const QString &SEII_UBIC_LOTE, const QString &SEII_UBIC_MANZANA,
    const QString &SEII_UBIC_UFUNCIONAL, const QString &SEII_UBIC_CIRCULACION,
    const QString &SEII_UBIC_PISO, const QString &SEII_UBIC_DPTO, const QString &SEII_UBIC_CALLE,
    const QString &SEII_UBIC_NRO, const QString &SEII_UBIC_BARRIO, const QString &SEII_UBIC_CIUDAD,
    const QString &SEII_UBIC_DEPARTAMENTO, const QString &SEII_UBIC_PROVINCIA,
    const QString &GTUB_ID, const QString &SEII_NCAT_SECCION, const QString &SEII_NCAT_FRACCION,
    const QString &SEII_NCAT_LOTE, const QString &SEII_NCAT_EJIDO,
    const QString &SEII_NCAT_CIRCUNSCRIPCION, const QString &SEII_NCAT_SECTOR,
    const QString &SEII_NCAT_MANZANA, const QString &SEII_NCAT_PARCELA, bool generarId);

// A party of a deed row. Empty texts are stored null, an exemption of 0 null, a company
// type of -1 null; the locality and the province are the numbers their texts hold.
bool AltaParte(const QString &SEDJ_NRO, const QString &SEDD_ID, qint32 &SPIN_ID,
    const QString &GTDC_ID, const QString &SPIN_NRODOC, const QString &SPIN_CUIT,
    bool SPIN_CUIT_EN_TRAMITE, const QString &SPIN_RSOCIAL, double SPIN_PORCEXENTO,
    const QString &SPIN_OBS, const QString &GTSO_ID, const QString &SPIN_DOMICILIO,
    const QString &SPIN_CODPOSTAL, const QString &GLOC_ID, const QString &GPRO_ID,
    const QString &SPIN_NACIONALIDAD, const QString &CPAI_CODIGO, bool generarId);

// An operation of a deed row with its subconcept and its nineteen values (nulls kept).
// A key of 0 or less inserts nothing and returns false without a message.
bool AltaOperacion(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 &SEDO_ID, qint32 SSUB_ID,
    const QVariant &SINS_BASEIMPONIBLE, const QVariant &SINS_VALUACION_FISCAL,
    const QVariant &SINS_MODULOS, const QVariant &SINS_ALICUOTA,
    const QVariant &SINS_IMPUESTO_CALCULADO, const QVariant &SINS_PORC_EXENTO,
    const QVariant &SINS_MONTO_EXENTO, const QVariant &SINS_MONTO_INICIAL,
    const QVariant &SINS_MONTO_FINAL, const QVariant &SINS_NRO, const QVariant &SINS_ADICIONALES,
    const QVariant &SINS_OBLIG_ACCESORIA_FOP, const QVariant &SINS_OBLIG_ACCESORIA_VALOR,
    const QVariant &SINS_OBLIG_ACCESORIA_MODO, const QVariant &SINS_OBLIG_ACCESORIA_POLIZA,
    const QVariant &SINS_PAGO_CTA_MONTO, const QVariant &SINS_HIPOTECA,
    const QVariant &SINS_LEY_APLIC_IMPUESTO, const QVariant &SINS_OBS, bool generarId);

// A contractual value of an operation.
bool AltaValorContractual(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 SEDO_ID, qint32 &SVCI_ID,
    double SVCI_VALOR_CONTRACTUAL, double SVCI_PORC_IVA, const QString &GMON_ID,
    double SVCI_VALORCAMBIO, double SVCI_TOTAL, bool generarId);

// The role of a party in an operation; an empty remark is stored null.
bool AltaRol(const QString &SEDJ_NRO, qint32 SEDD_ID, qint32 SEDO_ID, qint32 SPIN_ID,
    qint32 SROL_ID, const QString &SEDR_OBS);

} // namespace modABM_dj
