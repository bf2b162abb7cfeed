// Creation of declaration records: keys numbered under their parent, the values stored null
// where an empty value means nothing, and the messages of each failure.

#include "DeclaracionPrueba.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "modABM_dj.h"

#include <QSqlRecord>
#include <QTest>

using namespace DeclaracionPrueba;

namespace {

// Drives the declaration creation functions of modABM_dj against a database prepared by
// InstalacionPrueba, then reads the written rows back with Fila and Contar to check keys, stored
// values and NULLs. Each test builds a Base, which checks the installation, connects and writes
// the header for Nro. Deed rows, parties, properties, operations, roles and contractual values
// then have a parent to hang from. Dialogs raised by the code under test are caught by
// DialogosGuionados, so a test can compare the text, title and icon of each failure message, or
// check that none appeared. Nro has the layout NumeroDJ builds: eleven CUIT digits, then year 08,
// month 03 and sequence 00.
const QString Nro = QStringLiteral("20123456786080300");

// Fixture created at the top of each test; its constructor verifies and connects the installation
// and inserts the header of Nro for 03/2008 with sequence 0, so every test starts from one
// existing header row.
struct Base {
    InstalacionPrueba instalacion;
    DialogosGuionados dialogos;

    Base()
    {
        QVERIFY(instalacion.valida());
        QVERIFY(instalacion.conectar());
        InsertarCabecera(Nro, 1, 2008, 3, 0);
    }
};

// Creates a header for period 03/2008 with the given number and sequence. Telephone and email
// default to empty strings so tests can see whether empties are written as NULL, the other
// optional fields go in as null QVariant or empty QString, and the due date is 2008-04-15.
bool NuevaCabecera(const QString &nro, qint16 secuencia, const QString &telefono = QString(),
    const QString &email = QString())
{
    return modABM_dj::AltaCabeceraDJ(nro, 2008, 3, secuencia, 0, QStringLiteral("obs"), 12.5, 7,
        QStringLiteral("ESCRIBANIA"), CuitAgente, QStringLiteral("CALLE"), QStringLiteral("5000"),
        telefono, QVariant(), QString(), QString(), QString(), QString(), email, 0,
        QStringLiteral("0000/00"), QDate(2008, 4, 15));
}

// Adds a deed row under nro. With generar true the function picks the key and writes it back into
// id; with false it uses the id given. The fourth argument is computed from id before the call, so
// id 40 passes 140 and id -1 passes 99.
bool NuevoRenglon(qint32 &id, bool generar, const QString &nro = Nro)
{
    return modABM_dj::AltaDetalleDJ(nro, id, 3, 100 + id, 5, 0, QString(), QStringLiteral("P"),
        QStringLiteral("S"), 0, QString(), QString(), generar);
}

// Adds a party under deed row 1 of Nro with a generated key. Name, exempt percentage, company type
// and locality vary by test so parte can check how each is stored.
bool NuevaParte(qint32 &id, const QString &nombre, double exento, const QString &tipoSociedad,
    const QString &localidad)
{
    return modABM_dj::AltaParte(Nro, QStringLiteral("1"), id, QStringLiteral("80"), QString(),
        QStringLiteral("20222222223"), false, nombre, exento, QString(), tipoSociedad, QString(),
        QString(), localidad, QString(), QStringLiteral("A"), QString(), true);
}

// Adds a property under deed row 1 of Nro with a generated key: partida, an amount of 100, street
// and type "1" are set and every other text is empty, so inmuebleTextos can see which empties
// become NULL.
bool NuevoInmueble(qint32 &id, const QString &partida, const QString &calle)
{
    const QString v;
    return modABM_dj::AltaInmueble(Nro, 1, id, partida, 100, v, v, v, v, v, v, v, calle, v, v, v, v,
        v, QStringLiteral("1"), v, v, v, v, v, v, v, v, true);
}

} // namespace

class tst_modABM_dj : public QObject
{
    Q_OBJECT

private slots:
    void claveDelRenglon_data();
    void claveDelRenglon();
    void clavesPorPadre();
    void claveDadaSeRespeta();
    void cabeceraRepetida_data();
    void cabeceraRepetida();
    void renglonRepetido();
    void otrosErroresNoSonRepetidos();
    void cabeceraOpcionalesNulos();
    void parte_data();
    void parte();
    void inmuebleTextos();
    void operacionValoresNulos();
    void operacionSinClave();
    void rolObservacion_data();
    void rolObservacion();
    void consultaDeClaveFalla();
};

void tst_modABM_dj::claveDelRenglon_data()
{
    QTest::addColumn<QList<int>>("existentes");
    QTest::addColumn<int>("esperada");
    QTest::newRow("primero") << QList<int> {} << 1;
    // The new key is one above the highest existing key, not the first gap: with 1, 2 and 5 the
    // next is 6, and with no rows it is 1.
    QTest::newRow("con huecos") << QList<int> { 1, 2, 5 } << 6;
}

void tst_modABM_dj::claveDelRenglon()
{
    QFETCH(QList<int>, existentes);
    QFETCH(int, esperada);
    Base base;
    // Each existing row gets key id. The other declaration's row 9 below must not raise the
    // maximum, so the key is computed per parent number.
    for (int id : existentes)
        InsertarRenglon(Nro, id, id, 0);
    // Rows of another declaration do not count.
    InsertarCabecera(QStringLiteral("20123456786080400"), 1, 2008, 4, 0);
    InsertarRenglon(QStringLiteral("20123456786080400"), 9, 9, 0);

    // The starting -1 must be overwritten by the generated key, and the count then proves a row
    // with that key was written.
    qint32 id = -1;
    QVERIFY(NuevoRenglon(id, true));
    QCOMPARE(id, esperada);
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_DETDJ where SEDJ_NRO=? and SEDD_ID=?",
                 { Nro, esperada }),
        1);
    QVERIFY(base.dialogos.mensajes.isEmpty());
}

void tst_modABM_dj::clavesPorPadre()
{
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    InsertarRenglon(Nro, 2, 2, 0);
    InsertarContenido(Nro, 2);

    // First party and property of deed row 1: their key queries find nothing.
    qint32 parte = 0;
    QVERIFY(NuevaParte(parte, QStringLiteral("X"), 0, QStringLiteral("1"), QString()));
    QCOMPARE(parte, 1);
    qint32 inmueble = 0;
    QVERIFY(NuevoInmueble(inmueble, QStringLiteral("P"), QStringLiteral("C")));
    QCOMPARE(inmueble, 1);

    // Under deed row 2 the operation and the contractual value follow the existing ones.
    qint32 operacion = 0;
    const QVariant n;
    // InsertarContenido has already placed an operation and a contractual value under row 2, so
    // these generated keys come out as 2 and not 1.
    QVERIFY(modABM_dj::AltaOperacion(
        Nro, 2, operacion, 4183001, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, true));
    QCOMPARE(operacion, 2);
    qint32 valor = 0;
    QVERIFY(modABM_dj::AltaValorContractual(
        Nro, 2, 1, valor, 10, 0, QStringLiteral("PES"), 1, 10, true));
    QCOMPARE(valor, 2);
    QVERIFY(base.dialogos.mensajes.isEmpty());
}

void tst_modABM_dj::claveDadaSeRespeta()
{
    Base base;
    // With generar false the given key 40 is kept as is, both in id and in the stored row.
    qint32 id = 40;
    QVERIFY(NuevoRenglon(id, false));
    QCOMPARE(id, 40);
    QCOMPARE(Contar("select max(SEDD_ID) from SEL_TB_UXA_DETDJ"), 40);
}

void tst_modABM_dj::cabeceraRepetida_data()
{
    QTest::addColumn<int>("secuencia");
    QTest::addColumn<QString>("mensaje");
    // The expected texts are compared character for character, double space included, and name the
    // position as two-digit month and four-digit year.
    QTest::newRow("original") << 0 << "Ya existe la  Original para la posicion 03/2008";
    QTest::newRow("rectificativa") << 2 << "Ya existe la  Rectificativa 2 para la posicion 03/2008";
}

void tst_modABM_dj::cabeceraRepetida()
{
    QFETCH(int, secuencia);
    QFETCH(QString, mensaje);
    Base base;
    // Builds the number from the first 15 digits of Nro plus the two-digit sequence. Sequence 0
    // gives Nro itself, whose header Base already inserted. Sequence 2 ends in 02 and is inserted
    // just below.
    const QString nro = QStringLiteral("201234567860803")
        + QStringLiteral("%1").arg(secuencia, 2, 10, QLatin1Char('0'));
    if (secuencia != 0)
        InsertarCabecera(nro, 1, 2008, 3, secuencia);

    // A duplicate header returns false and raises one information dialog titled Nueva DJ.
    QVERIFY(!NuevaCabecera(nro, qint16(secuencia)));
    QCOMPARE(base.dialogos.mensajes.size(), 1);
    QCOMPARE(base.dialogos.ultimo().texto, mensaje);
    QCOMPARE(base.dialogos.ultimo().titulo, QStringLiteral("Nueva DJ"));
    QCOMPARE(base.dialogos.ultimo().icono, QMessageBox::Information);
    // After the refusal the table still holds exactly one header with this number, so nothing was
    // added.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { nro }), 1);
}

void tst_modABM_dj::renglonRepetido()
{
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    qint32 id = 1;
    // Key 1 is already used by the row inserted above, so the explicit key collides and the
    // duplicate message is shown under the deed row title.
    QVERIFY(!NuevoRenglon(id, false));
    QCOMPARE(base.dialogos.textos(),
        QStringList { "Ya existe otra escritura con el mismo numero y/o el folio ya esta incluido "
                      "en algun renglon de la DJ" });
    QCOMPARE(base.dialogos.ultimo().titulo, QStringLiteral("Nuevo detalle DJ"));
}

void tst_modABM_dj::otrosErroresNoSonRepetidos()
{
    Base base;
    // A deed row of a declaration that does not exist breaks a link, it repeats no key.
    qint32 id = 0;
    // No header exists for 20999999999080300, so the insert fails on the link rather than on a
    // repeated key. The one message must have text but not the Ya existe wording, and no deed row
    // may remain.
    QVERIFY(!NuevoRenglon(id, true, QStringLiteral("20999999999080300")));
    QCOMPARE(base.dialogos.mensajes.size(), 1);
    QVERIFY(!base.dialogos.ultimo().texto.startsWith(QStringLiteral("Ya existe")));
    QVERIFY(!base.dialogos.ultimo().texto.isEmpty());
    QCOMPARE(base.dialogos.ultimo().titulo, QStringLiteral("Nuevo detalle DJ"));
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_DETDJ"), 0);

    // A holder's CUIT that is not a number is refused with its own words.
    base.dialogos.limpiar();
    // The holder CUIT "20-1" contains a dash, so it is refused as not a number; the header table
    // still has only the row Base inserted.
    QVERIFY(!modABM_dj::AltaCabeceraDJ(QStringLiteral("20123456786080500"), 2008, 5, 0, 0,
        QVariant(), 0, 7, QStringLiteral("X"), QStringLiteral("20-1"), QVariant(), QVariant(),
        QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 0,
        QStringLiteral("0000/00"), QDate(2008, 6, 16)));
    QCOMPARE(base.dialogos.mensajes.size(), 1);
    QVERIFY(base.dialogos.ultimo().texto.contains(QStringLiteral("no es un número")));
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ"), 1);
}

void tst_modABM_dj::cabeceraOpcionalesNulos()
{
    Base base;
    const QString nro = QStringLiteral("20123456786080301");
    // Empty QString and null QVariant optionals are written as NULL. The due date reads back as
    // 2008-04-15 text and the holder CUIT as a number equal to CuitAgente.
    QVERIFY(NuevaCabecera(nro, 1));
    QSqlRecord fila = Fila("select * from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { nro });
    for (const char *columna : { "SEDJ_TELEFONO", "SEDJ_EMAIL", "SEDJ_ADSCRIPTO1_NOMBRE",
             "SEDJ_ADSCRIPTO1_CUIT", "SEDJ_ADSCRIPTO2_NOMBRE", "SEDJ_ADSCRIPTO2_CUIT", "SEDJ_MD5" })
        QVERIFY2(fila.value(columna).isNull(), columna);
    QCOMPARE(fila.value("SEDJ_FVENCIMIENTO").toString(), QStringLiteral("2008-04-15"));
    QCOMPARE(fila.value("SEDJ_TITULAR_CUIT").toLongLong(), CuitAgente.toLongLong());
    QCOMPARE(fila.value("SEDJ_TOTAL_RETENIDO").toDouble(), 12.5);

    // A blank is not empty.
    const QString otro = QStringLiteral("20123456786080302");
    QVERIFY(NuevaCabecera(otro, 2, QStringLiteral(" "), QStringLiteral("x@y.z")));
    fila = Fila("select * from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { otro });
    QCOMPARE(fila.value("SEDJ_TELEFONO").toString(), QStringLiteral(" "));
    QCOMPARE(fila.value("SEDJ_EMAIL").toString(), QStringLiteral("x@y.z"));
}

void tst_modABM_dj::parte_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<double>("exento");
    QTest::addColumn<QString>("tipoSociedad");
    QTest::addColumn<QString>("localidad");
    QTest::addColumn<QVariant>("exentoGuardado");
    QTest::addColumn<QVariant>("tipoGuardado");
    QTest::addColumn<QVariant>("localidadGuardada");
    // Company type -1 and exempt percentage 0 are stored as NULL, while locality "12" is stored as
    // the integer 12.
    QTest::newRow("apostrofo") << "O'HIGGINS" << 0.0 << "-1"
                               << "12" << QVariant() << QVariant() << QVariant(12);
    // Exempt percentage 50 and type 3 are kept, an empty locality becomes NULL, and the doubled
    // apostrophe must arrive as two apostrophes.
    QTest::newRow("dos apostrofos") << "D''ARCY" << 50.0 << "3"
                                    << "" << QVariant(50.0) << QVariant(3) << QVariant();
}

void tst_modABM_dj::parte()
{
    QFETCH(QString, nombre);
    QFETCH(double, exento);
    QFETCH(QString, tipoSociedad);
    QFETCH(QString, localidad);
    QFETCH(QVariant, exentoGuardado);
    QFETCH(QVariant, tipoGuardado);
    QFETCH(QVariant, localidadGuardada);
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    qint32 id = 0;
    QVERIFY(NuevaParte(id, nombre, exento, tipoSociedad, localidad));
    const QSqlRecord fila = Fila("select * from SEL_TB_UXA_INS_PARTES");
    // Stored as typed: the apostrophes are not doubled.
    QCOMPARE(fila.value("SPIN_RSOCIAL").toString(), nombre);
    QCOMPARE(fila.value("SPIN_PORCEXENTO").isNull(), exentoGuardado.isNull());
    if (!exentoGuardado.isNull())
        QCOMPARE(fila.value("SPIN_PORCEXENTO").toDouble(), exentoGuardado.toDouble());
    QCOMPARE(fila.value("GTSO_ID").isNull(), tipoGuardado.isNull());
    QCOMPARE(fila.value("GTSO_ID").toInt(), tipoGuardado.toInt());
    QCOMPARE(fila.value("GLOC_ID").isNull(), localidadGuardada.isNull());
    QCOMPARE(fila.value("GLOC_ID").toInt(), localidadGuardada.toInt());
    // The CUIT text is stored as a number and the false flag passed by NuevaParte as 0, while an
    // empty observation becomes NULL.
    QCOMPARE(fila.value("SPIN_CUIT").toLongLong(), 20222222223LL);
    QVERIFY(fila.value("SPIN_OBS").isNull());
    QCOMPARE(fila.value("SPIN_CUIT_EN_TRAMITE").toInt(), 0);
}

void tst_modABM_dj::inmuebleTextos()
{
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    qint32 id = 0;
    // Apostrophes in partida and street are stored as typed. Empty lot and parcel texts come back
    // NULL, and the type text "1" is stored as integer 1.
    QVERIFY(NuevoInmueble(id, QStringLiteral("A'1"), QStringLiteral("O'BRIEN")));
    const QSqlRecord fila = Fila("select * from SEL_TB_UXA_INS_INMUEBLES");
    QCOMPARE(fila.value("SEII_PARTIDA").toString(), QStringLiteral("A'1"));
    QCOMPARE(fila.value("SEII_UBIC_CALLE").toString(), QStringLiteral("O'BRIEN"));
    QVERIFY(fila.value("SEII_UBIC_LOTE").isNull());
    QVERIFY(fila.value("SEII_NCAT_PARCELA").isNull());
    QVERIFY(fila.value("SEDO_ID").isNull());
    QCOMPARE(fila.value("GTUB_ID").toInt(), 1);
}

void tst_modABM_dj::operacionValoresNulos()
{
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    qint32 id = 0;
    const QVariant n;
    QVERIFY(modABM_dj::AltaOperacion(
        Nro, 1, id, 4183001, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, true));
    QCOMPARE(id, 1);
    const QSqlRecord fila = Fila("select * from SEL_TB_UXA_INS_OPERACIONES");
    QCOMPARE(fila.value("SSUB_ID").toInt(), 4183001);
    // Walks every column from SINS_BASEIMPONIBLE to SINS_OBS in table order, so it depends on that
    // column order. Each of those columns received a null QVariant and must be NULL.
    for (int c = fila.indexOf("SINS_BASEIMPONIBLE"); c <= fila.indexOf("SINS_OBS"); ++c)
        QVERIFY2(fila.value(c).isNull(), qPrintable(fila.fieldName(c)));
}

void tst_modABM_dj::operacionSinClave()
{
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    qint32 id = 0;
    const QVariant n;
    // With generar false and key 0 the insert fails without any dialog and writes no row, so the
    // false result is the only sign of failure.
    QVERIFY(!modABM_dj::AltaOperacion(
        Nro, 1, id, 4183001, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, false));
    QVERIFY(base.dialogos.mensajes.isEmpty());
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_INS_OPERACIONES"), 0);
}

void tst_modABM_dj::rolObservacion_data()
{
    QTest::addColumn<QString>("observacion");
    QTest::addColumn<bool>("nula");
    QTest::newRow("vacia") << "" << true;
    QTest::newRow("blanco") << " " << false;
}

void tst_modABM_dj::rolObservacion()
{
    QFETCH(QString, observacion);
    QFETCH(bool, nula);
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    InsertarContenido(Nro, 1);
    // Clearing the roles table makes the role added next the only row, so Fila reads that one.
    InstalacionPrueba::ejecutar("delete from SEL_TB_UXA_INS_ROLES");
    // An empty observation is stored as NULL, while a single blank is kept as typed.
    QVERIFY(modABM_dj::AltaRol(Nro, 1, 1, 2, 0, observacion));
    const QSqlRecord fila = Fila("select * from SEL_TB_UXA_INS_ROLES");
    QCOMPARE(fila.value("SEDR_OBS").isNull(), nula);
    if (!nula)
        QCOMPARE(fila.value("SEDR_OBS").toString(), observacion);

    // The same role twice is refused under the role's title.
    QVERIFY(!modABM_dj::AltaRol(Nro, 1, 1, 2, 0, observacion));
    QCOMPARE(base.dialogos.ultimo().titulo, QStringLiteral("Alta de rol"));
}

void tst_modABM_dj::consultaDeClaveFalla()
{
    Base base;
    InsertarRenglon(Nro, 1, 1, 0);
    InsertarContenido(Nro, 1);
    // Renaming the contractual value table makes the key lookup fail. The test expects one dialog
    // under the value's title whose text names the missing table.
    InstalacionPrueba::ejecutar("alter table SEL_TB_UXA_INS_VC rename to SEL_TB_OTRA");
    qint32 id = 0;
    QVERIFY(
        !modABM_dj::AltaValorContractual(Nro, 1, 1, id, 10, 0, QStringLiteral("PES"), 1, 10, true));
    QCOMPARE(base.dialogos.mensajes.size(), 1);
    QCOMPARE(base.dialogos.ultimo().titulo, QStringLiteral("Nuevo valor contractual parcial"));
    QVERIFY(base.dialogos.ultimo().texto.contains(QStringLiteral("SEL_TB_UXA_INS_VC")));
}

QTEST_MAIN(tst_modABM_dj)
#include "tst_modABM_dj.moc"
