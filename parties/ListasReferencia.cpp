/*
 * Fills the reference combo boxes from read-only tables. Sql picks each list's statement, and
 * LeerEntrada turns a row into text, key and an optional digit. Cargar reads every row before
 * touching the box, so a failed read leaves the box as it was. CargarOAvisar wraps Cargar with a
 * message box parented to the combo's window.
 */
#include "ListasReferencia.h"

#include "ConsultasDJ.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "deUXA.h"

#include <QComboBox>
#include <QSqlQuery>

namespace ListasReferencia {
namespace {

// One box item: the shown text, the key stored as item data and, for company types, the CUIT's
// first digit; an invalid digit means no extra role is set.
struct Entrada {
    QString texto;
    QVariant dato;
    QVariant digito;
};

// A null column reads as an empty text.
QString Texto(const QSqlQuery &consulta, const char *columna)
{
    const QVariant valor = consulta.value(QLatin1String(columna));
    return valor.isNull() ? QString() : valor.toString();
}

Entrada LeerEntrada(Lista lista, const QSqlQuery &c)
{
    switch (lista) {
    case Lista::TiposDoc:
        // The key is read as text and then converted, so a code stored as text still gives a
        // number; a code that is not numeric gives 0.
        return { Texto(c, "GTDC_DESCRIPCION").toUpper(), c.value("GTDC_ID").toString().toInt() };
    case Lista::TiposSociedad:
        return { Texto(c, "GTSO_DESCRIPCION"), c.value("GTSO_ID").toInt(),
            Texto(c, "GTSO_CUIT_DIGITO_1") };
    case Lista::CodigosPais:
        // For country X, person Y and code C the box shows "X - Y (C)", and the key stays the code
        // as text.
        return { Texto(c, "CPAI_PAIS") + QStringLiteral(" - ") + Texto(c, "CPAI_PERSONA")
                + QStringLiteral(" (") + Texto(c, "CPAI_CODIGO") + QStringLiteral(")"),
            Texto(c, "CPAI_CODIGO") };
    case Lista::Provincias:
        return { Texto(c, "GPRO_DESCRIPCION"), c.value("GPRO_ID").toInt() };
    case Lista::Localidades:
        return { Texto(c, "GLOC_DESCRIPCION"), c.value("GLOC_ID").toInt() };
    case Lista::TiposUbicacion:
        return { Texto(c, "GTUB_DESCRIPCION"), c.value("GTUB_ID").toInt() };
    }
    // Reached only for a value outside the enumeration; it yields an empty entry.
    return {};
}

// Names in the order a Spanish reader expects: "Ñ" after "N", accented initials with their
// letter (the collation every connection of the program registers).
QString Sql(Lista lista, bool porProvincia)
{
    switch (lista) {
    case Lista::TiposDoc:
        return QStringLiteral("select GTDC_ID, GTDC_DESCRIPCION from GLB_TB_AFIP_TIPOS_DOC"
                              " order by GTDC_FREC_USO, GTDC_ID");
    case Lista::TiposSociedad:
        return QStringLiteral("select GTSO_ID, GTSO_DESCRIPCION, GTSO_CUIT_DIGITO_1"
                              " from GLB_TB_TIPOS_SOCIEDAD"
                              " order by GTSO_DESCRIPCION collate ESPANOL, GTSO_ID");
    case Lista::CodigosPais:
        return QStringLiteral("select CPAI_CODIGO, CPAI_PAIS, CPAI_PERSONA"
                              " from GLB_TB_AFIP_CODIGOS_PAIS"
                              " order by CPAI_PAIS collate ESPANOL,"
                              " CPAI_PERSONA collate ESPANOL, CPAI_CODIGO");
    case Lista::Provincias:
        return QStringLiteral("select GPRO_ID, GPRO_DESCRIPCION, GPRO_JURISDICCION, GPRO_LETRA_PAT"
                              " from GLB_TB_PROVINCIAS"
                              " order by GPRO_DESCRIPCION collate ESPANOL, GPRO_ID");
    case Lista::Localidades:
        return QStringLiteral("select GLOC_ID, GLOC_DESCRIPCION, GPRO_ID from GLB_TB_LOCALIDADES")
            + (porProvincia ? QStringLiteral(" where GPRO_ID=?") : QString())
            + QStringLiteral(" order by GLOC_DESCRIPCION collate ESPANOL, GLOC_ID");
    case Lista::TiposUbicacion:
        // Every column is selected, but LeerEntrada reads only GTUB_ID and GTUB_DESCRIPCION.
        return QStringLiteral("select * from GLB_TB_TIPOS_UBICACION order by GTUB_ID");
    }
    return {};
}

} // namespace

bool Cargar(QComboBox *combo, Lista lista, QSqlError &error, std::optional<int> provincia)
{
    // The province filter applies only to localities. For the other lists the argument is ignored,
    // and for localities an empty one lists all of them.
    const bool porProvincia = lista == Lista::Localidades && provincia;
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!ConsultasDJ::Ejecutar(consulta, Sql(lista, porProvincia),
            porProvincia ? QVariantList { *provincia } : QVariantList {}, error))
        return false;
    QList<Entrada> entradas;
    while (consulta.next())
        entradas << LeerEntrada(lista, consulta);
    // A read that stops early on an error fails here, before the box is cleared.
    if (!ConsultasDJ::LecturaCompleta(consulta, error))
        return false;

    // Blocks the box's signals so that clearing and refilling do not fire selection changes in the
    // window.
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    for (const Entrada &entrada : std::as_const(entradas)) {
        combo->addItem(entrada.texto, entrada.dato);
        if (entrada.digito.isValid())
            combo->setItemData(combo->count() - 1, entrada.digito, RolDigito);
    }
    // Leaves nothing selected, so the window starts without a choice.
    combo->setCurrentIndex(-1);
    return true;
}

bool CargarOAvisar(QComboBox *combo, Lista lista, std::optional<int> provincia)
{
    QSqlError error;
    if (Cargar(combo, lista, error, provincia))
        return true;
    Dialogos::mensaje(ErroresBD::Mensaje(error), QString(), QMessageBox::NoIcon, QMessageBox::Ok,
        QMessageBox::NoButton, combo->window());
    return false;
}

} // namespace ListasReferencia
