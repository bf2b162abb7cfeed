#pragma once

#include "Parte.h"
#include "ValidacionParte.h"

#include <QList>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

// The statements of the party editor and of the person search on the parties of the deeds
// (SEL_TB_UXA_INS_PARTES). Every value is bound and every text stored as typed. Each function
// returns false on a database error, which it leaves in `error` for the window to word.
namespace ConsultasPartes {

// Party `spinId` of a deed row; `parte` stays empty when there is none.
bool LeerParte(const QString &sedjNro, qint32 seddId, qint32 spinId, std::optional<Parte> &parte,
    QSqlError &error);

// Rewrites every column of the party but its key; `filas` gets the rows changed.
bool ActualizarParte(const Parte &parte, int &filas, QSqlError &error);

// The first other party of the same deed (by number) that has the identity typed in the
// editor: the same CUIT or CUIL; for "DNI", "LE" and "LC" the same number, or a person's CUIT
// (beginning with 2) whose digits 3 to 10 are that number; the same passport; the same
// number for any other type. `excluida` is the party being modified.
bool BuscarDuplicado(const ValidacionParte::DatosParte &datos, std::optional<qint32> excluida,
    std::optional<QSqlRecord> &fila, QSqlError &error);

// The name criteria of the person search, as its list numbers them.
enum Criterio { SinFiltro = 0, Exacta = 1, ComienzaCon = 2, Contiene = 3, TerminaCon = 4 };

// The LIKE patterns a name is looked for with: as typed; its words last first; its words in
// order. The words are those of the name cleaned of commas, semicolons and parentheses, which
// `limpio` receives. A name without words is looked for only as typed.
QStringList PatronesNombre(const QString &texto, Criterio criterio, QString &limpio);

// The filters of the person search; an empty one does not filter.
struct FiltroPersonas {
    QString sedjNro; // the deed being edited, whose parties are left out
    qint32 seddId = 0;
    std::optional<int> tipoSociedad;
    QStringList patronesNombre;
    // A CUIT or CUIL by its number (none matches when it is not one), or another document
    // type by its code and number.
    std::optional<double> cuit;
    bool cuitInvalido = false;
    std::optional<int> tipoDoc;
    QString nroDoc;
};

// One person found: one distinct type, number and name.
struct Persona {
    QString gtdcId;
    QString tipoDoc;
    QString nroDoc;
    QString rsocial;
};

// The distinct persons of the other deeds, by document number.
bool BuscarPersonas(const FiltroPersonas &filtro, QList<Persona> &personas, QSqlError &error);

// A stored party of the person found, the first by declaration, deed and number. A person
// listed without a number is the party of that type with no number and that name.
bool LeerPersona(const Persona &persona, std::optional<Parte> &parte, QSqlError &error);

} // namespace ConsultasPartes
