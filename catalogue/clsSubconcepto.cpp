/*
 * Keeps the subconcept's role collection and minimum, and loads the roles when the identifier is
 * set. setIdSubconcepto() swaps in an empty collection and reads each row of the roles view for
 * that key through LectorColumnas. It adds each role without a key, in the view's order, and
 * counts the roles that share the tax to decide Unipersonal.
 */
#include "clsSubconcepto.h"

#include "ErroresBD.h"
#include "LectorColumnas.h"
#include "deUXA.h"

#include <QSqlQuery>

#include <limits>

std::shared_ptr<colRoles> clsSubconcepto::Roles()
{
    // A null set through setRoles() is replaced here by a new empty collection on the next read.
    if (!m_Roles)
        m_Roles = std::make_shared<colRoles>();
    return m_Roles;
}

bool clsSubconcepto::setModulosMinimo(qint32 modulos)
{
    // Example: 40000 is refused and leaves the minimum unchanged; -1 is kept as it is.
    if (modulos < std::numeric_limits<qint16>::min()
        || modulos > std::numeric_limits<qint16>::max())
        return false;
    m_ModulosMinimo = static_cast<qint16>(modulos);
    return true;
}

bool clsSubconcepto::setIdSubconcepto(qint32 id, QString *error)
{
    m_IdSubconcepto = id;
    // A caller that still holds the previous collection keeps it as it was.
    m_Roles = std::make_shared<colRoles>();
    // Cleared before the query, so a failed load never keeps the previous subconcept's answer.
    m_Unipersonal = false;

    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    consulta.prepare(
        QStringLiteral("select SROL_ID, SROL_DESCRIPCION, SROL_REQUERIDO, SROL_PARTICIPA_IMPUESTO,"
                       " SROL_SM_CARGA_OBLIG, SROL_PERMITE_CUIT_EN_TRAMITE, SROL_SSUB_ATRIBUTO,"
                       " SROL_SSUB_ATRIBUTO_VALOR, SROL_SSUB_ATRIBUTO_TABLA"
                       " from SEL_VW_ROLES where SSUB_ID = ?"
                       " order by SROL_DESCRIPCION collate ESPANOL, SROL_ID"));
    consulta.addBindValue(id);
    // A database that cannot be read is not a subconcept without roles.
    if (!consulta.exec()) {
        if (error)
            *error = ErroresBD::Mensaje(consulta.lastError());
        return false;
    }

    int participantes = 0;
    while (consulta.next()) {
        LectorColumnas fila(consulta.record());
        const QString descripcion = fila.TextoRequerido(QStringLiteral("SROL_DESCRIPCION"));
        const qint32 idRol = fila.Entero(QStringLiteral("SROL_ID"));
        // A role whose rules are unknown is not a role without them: a Null here would
        // leave a required party out, or the tax's sharing wrong, without anyone noticing.
        const bool requerido = fila.BooleanoRequerido(QStringLiteral("SROL_REQUERIDO"));
        const bool participa = fila.BooleanoRequerido(QStringLiteral("SROL_PARTICIPA_IMPUESTO"));
        const bool cargaOblig = fila.BooleanoRequerido(QStringLiteral("SROL_SM_CARGA_OBLIG"));
        const bool cuitEnTramite
            = fila.BooleanoRequerido(QStringLiteral("SROL_PERMITE_CUIT_EN_TRAMITE"));
        const QString atributo = fila.Texto(QStringLiteral("SROL_SSUB_ATRIBUTO"));
        const QString atributoValor = fila.Texto(QStringLiteral("SROL_SSUB_ATRIBUTO_VALOR"));
        const QString atributoTabla = fila.Texto(QStringLiteral("SROL_SSUB_ATRIBUTO_TABLA"));
        // Checked once, after every column is read. The message belongs to the first column, in
        // this order, that failed, and no partial role is added.
        if (!fila.correcto()) {
            if (error)
                *error = fila.error();
            return false;
        }
        m_Roles->Add(descripcion, idRol, requerido, participa, cargaOblig, atributo, atributoValor,
            atributoTabla, cuitEnTramite);
        if (participa)
            ++participantes;
    }
    // next() also stops on a read error; only the error state tells that apart from the last row.
    if (consulta.lastError().isValid()) {
        if (error)
            *error = ErroresBD::Mensaje(consulta.lastError());
        return false;
    }
    // Set only after every row was read: zero roles or two roles sharing the tax both give false.
    m_Unipersonal = participantes == 1;
    return true;
}
