// The catalogue's records: a subconcept with the roles it loads, the roles collection, and
// which rate or module range a value falls into.

#include "CatalogoPrueba.h"
#include "InstalacionPrueba.h"
#include "OtraConexion.h"
#include "clsAlicuotaSellos.h"
#include "clsModuloSellos.h"
#include "clsSubconcepto.h"
#include "colRoles.h"

#include <QTest>

// Each slot with a _data companion runs once for every row that companion adds, and QFETCH pulls
// that row's columns by name and type.
class tst_registros : public QObject
{
    Q_OBJECT

private slots:
    void subconceptoNuevo();
    void modulosMinimo_data();
    void modulosMinimo();
    void rolesOrdenados();
    void unipersonal_data();
    void unipersonal();
    void recargaRoles();
    void rolIlegible_data();
    void rolIlegible();
    void siNoSinValor_data();
    void siNoSinValor();
    void rolesDeUnaBaseBloqueada();
    void findItem_data();
    void findItem();
    void claves();
    void rangos_data();
    void rangos();
};

void tst_registros::subconceptoNuevo()
{
    // A default-constructed record has no minimum (-1), id 0, no concept and no participating
    // role, and its role collection is non-null and empty.
    clsSubconcepto sub;
    QCOMPARE(sub.ModulosMinimo(), -1);
    QCOMPARE(sub.IdSubconcepto(), 0);
    QVERIFY(!sub.Unipersonal());
    QVERIFY(!sub.concepto());
    QVERIFY(sub.Roles());
    QCOMPARE(sub.Roles()->Count(), 0);

    // A record whose roles were taken away still answers with a collection.
    sub.setRoles(nullptr);
    QVERIFY(sub.Roles());
    QCOMPARE(sub.Roles()->Count(), 0);
}

// Every row first sets a minimum of 25. A value outside the 16-bit signed range -32768..32767 is
// refused and the 25 stays: for 40000, setModulosMinimo returns false and ModulosMinimo still
// reads 25.
void tst_registros::modulosMinimo_data()
{
    QTest::addColumn<qint32>("valor");
    QTest::addColumn<bool>("aceptado");
    QTest::addColumn<qint32>("leido");

    QTest::newRow("sin minimo") << -1 << true << -1;
    QTest::newRow("maximo de 16 bits") << 32767 << true << 32767;
    QTest::newRow("minimo de 16 bits") << -32768 << true << -32768;
    QTest::newRow("desborda arriba") << 40000 << false << 25;
    QTest::newRow("desborda abajo") << -32769 << false << 25;
}

void tst_registros::modulosMinimo()
{
    QFETCH(qint32, valor);
    QFETCH(bool, aceptado);
    QFETCH(qint32, leido);

    clsSubconcepto sub;
    // Setting 25 first gives a known earlier value, so a refused row shows the old minimum was
    // kept and not reset to -1.
    QVERIFY(sub.setModulosMinimo(25));
    QCOMPARE(sub.setModulosMinimo(valor), aceptado);
    QCOMPARE(sub.ModulosMinimo(), leido);
}

void tst_registros::rolesOrdenados()
{
    InstalacionPrueba inst;
    QVERIFY(CatalogoPrueba::Preparar(inst));
    // Keys in the opposite order of the descriptions; an accented initial goes with its
    // letter and "Ñ" after "N", as in the other lists of the program.
    QVERIFY(CatalogoPrueba::InsertarRol(4183001, 4183001, "VENDEDOR", -1));
    QVERIFY(CatalogoPrueba::InsertarRol(4183002, 4183001, "ÑUDO PROPIETARIO", 0));
    QVERIFY(CatalogoPrueba::InsertarRol(4183003, 4183001, "NUDO PROPIETARIO", 0));
    QVERIFY(CatalogoPrueba::InsertarRol(4183004, 4183001, "COMPRADOR", 0));
    QVERIFY(CatalogoPrueba::InsertarRol(4183005, 4183001, "ÁRBITRO", 0));
    QVERIFY(CatalogoPrueba::InsertarRol(4183006, 4183001, "ACREEDOR", 0, 0));
    QVERIFY(CatalogoPrueba::InsertarRol(4183007, 4183002, "DEUDOR", -1));

    clsSubconcepto sub;
    QVERIFY(sub.setIdSubconcepto(4183001));
    const auto roles = sub.Roles();
    QCOMPARE(roles->Count(), 6);
    QStringList descripciones;
    for (const auto &rol : *roles)
        descripciones << rol->Descripcion();
    QCOMPARE(descripciones,
        QStringList({ "ACREEDOR", "ÁRBITRO", "COMPRADOR", "NUDO PROPIETARIO", "ÑUDO PROPIETARIO",
            "VENDEDOR" }));

    // Item takes a 1-based position in the sorted order: Item(1) is ACREEDOR and Item(6) is
    // VENDEDOR.
    const auto acreedor = roles->Item(1);
    QCOMPARE(acreedor->IdRol(), 4183006);
    QVERIFY(!acreedor->Requerido());
    QVERIFY(!acreedor->ParicipaImpuesto());
    QCOMPARE(acreedor->SSUBAtributo(), QString(""));
    QCOMPARE(acreedor->SSUBAtributo_valor(), QString(""));
    QCOMPARE(acreedor->SSUBAtributo_tabla(), QString(""));
    const auto vendedor = roles->Item(6);
    // VENDEDOR passed no required flag, so InsertarRol's default reads back as required.
    QVERIFY(vendedor->Requerido());
    QVERIFY(vendedor->ParicipaImpuesto());
    // VENDEDOR is the only role with participation -1, and one participant makes the subconcept
    // unipersonal.
    QVERIFY(sub.Unipersonal());
}

// Each row lists one participation flag per role, where -1 or 1 means yes and 0 means no. The
// subconcept is unipersonal only when exactly one role participates: "dos de tres" has two and is
// false, and "sin roles" has none and is false.
void tst_registros::unipersonal_data()
{
    QTest::addColumn<QVariantList>("participan");
    QTest::addColumn<bool>("unipersonal");

    QTest::newRow("sin roles") << QVariantList() << false;
    QTest::newRow("uno de tres") << QVariantList({ 0, -1, 0 }) << true;
    QTest::newRow("dos de tres") << QVariantList({ -1, 0, -1 }) << false;
    QTest::newRow("ninguno de dos") << QVariantList({ 0, 0 }) << false;
    QTest::newRow("uno con 1 por verdadero") << QVariantList({ 1 }) << true;
}

void tst_registros::unipersonal()
{
    QFETCH(QVariantList, participan);
    QFETCH(bool, unipersonal);

    InstalacionPrueba inst;
    QVERIFY(CatalogoPrueba::Preparar(inst));
    // Ids 4183101 + i keep each role distinct, and all roles hang from subconcept 4183002.
    for (int i = 0; i < participan.size(); ++i)
        QVERIFY(CatalogoPrueba::InsertarRol(
            4183101 + i, 4183002, QStringLiteral("ROL %1").arg(i), participan.at(i)));

    clsSubconcepto sub;
    QVERIFY(sub.setIdSubconcepto(4183002));
    QCOMPARE(sub.Roles()->Count(), participan.size());
    QCOMPARE(sub.Unipersonal(), unipersonal);
}

void tst_registros::recargaRoles()
{
    InstalacionPrueba inst;
    QVERIFY(CatalogoPrueba::Preparar(inst));
    QVERIFY(CatalogoPrueba::InsertarRol(4183001, 4183001, "VENDEDOR", -1));

    clsSubconcepto sub;
    QVERIFY(sub.setIdSubconcepto(4183001));
    const auto anteriores = sub.Roles();
    QVERIFY(sub.Unipersonal());

    // A subconcept without roles leaves none behind, and a caller's old collection intact.
    QVERIFY(sub.setIdSubconcepto(4183003));
    QCOMPARE(sub.IdSubconcepto(), 4183003);
    QCOMPARE(sub.Roles()->Count(), 0);
    QVERIFY(!sub.Unipersonal());
    QCOMPARE(anteriores->Count(), 1);
}

// leidos counts the roles loaded before the faulty one. A null description sorts first, so nothing
// comes before it (0). "ZZ ULTIMO" sorts after COMPRADOR and VENDEDOR, so both of those load (2).
void tst_registros::rolIlegible_data()
{
    QTest::addColumn<QVariant>("descripcion");
    QTest::addColumn<QVariant>("requerido");
    QTest::addColumn<int>("leidos");
    QTest::addColumn<QString>("columna");

    // A QVariant typed as QString that holds no value, so the description column is stored as NULL
    // and not as empty text.
    const QVariant nulo(QMetaType::fromType<QString>());
    QTest::newRow("sin descripcion") << nulo << QVariant(-1) << 0 << "SROL_DESCRIPCION";
    QTest::newRow("requerido que no es Si/No")
        << QVariant("ZZ ULTIMO") << QVariant("QUIZAS") << 2 << "SROL_REQUERIDO";
}

void tst_registros::rolIlegible()
{
    QFETCH(QVariant, descripcion);
    QFETCH(QVariant, requerido);
    QFETCH(int, leidos);
    QFETCH(QString, columna);

    InstalacionPrueba inst;
    QVERIFY(CatalogoPrueba::Preparar(inst));
    QVERIFY(CatalogoPrueba::InsertarRol(4183001, 4183001, "COMPRADOR", 0));
    QVERIFY(CatalogoPrueba::InsertarRol(4183002, 4183001, "VENDEDOR", -1));
    QVERIFY(CatalogoPrueba::InsertarRol(4183003, 4183001, descripcion, 0, requerido));

    // The roles read before the faulty one stay; the caller learns which column failed.
    clsSubconcepto sub;
    QString error;
    // The load reports failure but keeps the requested id.
    QVERIFY(!sub.setIdSubconcepto(4183001, &error));
    QCOMPARE(sub.IdSubconcepto(), 4183001);
    QCOMPARE(sub.Roles()->Count(), leidos);
    QVERIFY2(error.contains(columna), qPrintable(error));
    // In the second row VENDEDOR (-1) was loaded before the failure, yet the subconcept is still
    // not unipersonal: a failed load counts as having no participant.
    QVERIFY(!sub.Unipersonal());
}

// A Yes/No of a role without a value is not a No: the load stops there and names the column.
void tst_registros::siNoSinValor_data()
{
    QTest::addColumn<QString>("columna");

    // The four Yes/No columns of a role, each set to NULL in turn on one row of this test.
    for (const char *columna : { "SROL_REQUERIDO", "SROL_PARTICIPA_IMPUESTO", "SROL_SM_CARGA_OBLIG",
             "SROL_PERMITE_CUIT_EN_TRAMITE" })
        QTest::newRow(columna) << QString::fromLatin1(columna);
}

void tst_registros::siNoSinValor()
{
    QFETCH(QString, columna);

    InstalacionPrueba inst;
    QVERIFY(CatalogoPrueba::Preparar(inst));
    QVERIFY(CatalogoPrueba::InsertarRol(4183001, 4183001, "COMPRADOR", 0));
    QVERIFY(CatalogoPrueba::InsertarRol(4183002, 4183001, "VENDEDOR", -1));
    QVERIFY(CatalogoPrueba::InsertarRol(4183003, 4183001, "ZZ ULTIMO", 0));
    // Only the tested column of role 4183003 is nulled. "ZZ ULTIMO" sorts that role last, so the
    // two earlier roles load before the failure.
    QVERIFY(inst.ejecutar(
        QStringLiteral("update SEL_TB_ROLES set %1 = NULL where SROL_ID = ?").arg(columna),
        { 4183003 }));

    clsSubconcepto sub;
    QString error;
    QVERIFY(!sub.setIdSubconcepto(4183001, &error));
    QCOMPARE(sub.Roles()->Count(), 2);
    // The message names the column exactly, in this fixed wording.
    QCOMPARE(error, QStringLiteral("Falta el valor de la columna %1.").arg(columna));
    QVERIFY(!sub.Unipersonal());

    // The same role with its value loads whole.
    QVERIFY(inst.ejecutar(
        QStringLiteral("update SEL_TB_ROLES set %1 = 0 where SROL_ID = ?").arg(columna),
        { 4183003 }));
    // The same object reloads after a failed load once the value is present. All three roles come
    // in, and VENDEDOR is again the only participant.
    QVERIFY(sub.setIdSubconcepto(4183001, &error));
    QCOMPARE(sub.Roles()->Count(), 3);
    QVERIFY(sub.Unipersonal());
}

// A database that cannot be read is not a subconcept without roles: an operation of it
// would be taken without the parties its tax needs.
void tst_registros::rolesDeUnaBaseBloqueada()
{
    InstalacionPrueba inst;
    QVERIFY(CatalogoPrueba::Preparar(inst));
    QVERIFY(CatalogoPrueba::InsertarRol(4183001, 4183001, "VENDEDOR", -1));
    // Cuts the time SQLite waits on a locked file to 50 ms, so the blocked read fails quickly
    // instead of stalling the test.
    QVERIFY(inst.ejecutar(QStringLiteral("PRAGMA busy_timeout = 50")));
    // A second connection to the same database file. It holds a lock from bloquear until soltar.
    OtraConexion otroPrograma(inst.rutaBD());
    QVERIFY(otroPrograma.bloquear());

    clsSubconcepto sub;
    QString error;
    QVERIFY(!sub.setIdSubconcepto(4183001, &error));
    // A read error is reported with the "Error " prefix, unlike the missing-value message of
    // siNoSinValor.
    QVERIFY2(error.startsWith(QStringLiteral("Error ")), qPrintable(error));
    // Unlike a role that cannot be read, a locked file leaves no roles loaded at all.
    QCOMPARE(sub.Roles()->Count(), 0);
    QVERIFY(!sub.Unipersonal());

    // Once the file is free the same record loads its roles.
    otroPrograma.soltar();
    QVERIFY(sub.setIdSubconcepto(4183001));
    QCOMPARE(sub.Roles()->Count(), 1);
}

// FindItem needs an exact match: letter case and a trailing blank both count. An empty search
// finds nothing, with 0 standing for no role. When two descriptions are equal, the role added
// first is returned.
void tst_registros::findItem_data()
{
    QTest::addColumn<QString>("buscada");
    QTest::addColumn<int>("idEsperado");

    QTest::newRow("exacta: la primera de dos iguales") << "COMPRADOR" << 1;
    QTest::newRow("otra mayuscula") << "Comprador" << 0;
    QTest::newRow("con blanco final") << "VENDEDOR " << 0;
    QTest::newRow("unica") << "VENDEDOR" << 3;
    QTest::newRow("vacia") << "" << 0;
}

void tst_registros::findItem()
{
    QFETCH(QString, buscada);
    QFETCH(int, idEsperado);

    colRoles roles;
    roles.Add("COMPRADOR", 1, true, true, false, "", "", "", false);
    roles.Add("COMPRADOR", 2, false, false, false, "", "", "", false);
    roles.Add("VENDEDOR", 3, true, false, false, "", "", "", false);

    const auto rol = roles.FindItem(buscada);
    QCOMPARE(rol ? rol->IdRol() : 0, idEsperado);
}

// Add takes an optional key. A repeated non-empty key is refused and the role is not counted. A
// role with no key or an empty key is accepted, even alongside another role with the same
// description.
void tst_registros::claves()
{
    colRoles roles;
    QVERIFY(roles.Add("COMPRADOR", 1, true, true, false, "", "", "", false, "c"));
    QVERIFY(!roles.Add("OTRO", 2, true, true, false, "", "", "", false, "c"));
    QVERIFY(roles.Add("VENDEDOR", 3, true, true, false, "", "", "", false));
    QVERIFY(roles.Add("VENDEDOR", 4, true, true, false, "", "", "", false, ""));
    QCOMPARE(roles.Count(), 3);

    QCOMPARE(roles.Item("c")->IdRol(), 1);
    // Positions are 1-based in insertion order, so position 3 is the second VENDEDOR (id 4), and
    // positions 0 and 4 are out of range.
    QCOMPARE(roles.Item(3)->IdRol(), 4);
    QVERIFY(!roles.Item(0));
    QVERIFY(!roles.Item(4));
    QVERIFY(!roles.Item("x"));
    // An empty key finds nothing, even though a role was added with "".
    QVERIFY(!roles.Item(""));

    // After "c" goes, only ids 3 and 4 are left, so position 3 no longer exists and Remove(3)
    // fails. Remove(1) then takes id 3, which leaves id 4 at position 1.
    QVERIFY(roles.Remove("c"));
    QVERIFY(!roles.Remove("c"));
    QVERIFY(!roles.Remove(3));
    QVERIFY(roles.Remove(1));
    QCOMPARE(roles.Count(), 1);
    QCOMPARE(roles.Item(1)->IdRol(), 4);
}

// A hasta of -1 means the range has no ceiling.
void tst_registros::rangos_data()
{
    QTest::addColumn<bool>("alicuota");
    QTest::addColumn<double>("desde");
    QTest::addColumn<double>("hasta");
    QTest::addColumn<double>("valor");
    QTest::addColumn<bool>("comprende");

    // Rate ranges leave out their floor (but a base of 0) and take in their ceiling.
    QTest::newRow("alicuota 0 a sin limite, base 0") << true << 0.0 << -1.0 << 0.0 << true;
    // With no ceiling, even 1e12 falls in a range whose floor is 0.
    QTest::newRow("alicuota 0 a sin limite, base grande") << true << 0.0 << -1.0 << 1e12 << true;
    QTest::newRow("alicuota 0 a 1000, base 0") << true << 0.0 << 1000.0 << 0.0 << true;
    QTest::newRow("alicuota en el techo") << true << 0.0 << 1000.0 << 1000.0 << true;
    // 1000 is not above a floor of 1000, so it falls out, while 1000.01 falls in.
    QTest::newRow("alicuota en el piso") << true << 1000.0 << 5000.0 << 1000.0 << false;
    QTest::newRow("alicuota apenas sobre el piso") << true << 1000.0 << 5000.0 << 1000.01 << true;
    QTest::newRow("alicuota sobre el techo") << true << 1000.0 << 5000.0 << 5000.01 << false;
    QTest::newRow("alicuota sin limite, en el piso") << true << 1000.0 << -1.0 << 1000.0 << false;
    // A base of 0 gets in only when the floor is itself 0. With a floor of 1000, 0 lies below it
    // and stays out.
    QTest::newRow("alicuota base 0 bajo el piso") << true << 1000.0 << 5000.0 << 0.0 << false;
    // Module ranges take in both bounds.
    QTest::newRow("modulo en el piso") << false << 1000.0 << 5000.0 << 1000.0 << true;
    QTest::newRow("modulo en el techo") << false << 1000.0 << 5000.0 << 5000.0 << true;
    QTest::newRow("modulo bajo el piso") << false << 1000.0 << 5000.0 << 999.99 << false;
    QTest::newRow("modulo sobre el techo") << false << 1000.0 << 5000.0 << 5000.01 << false;
    // A module range with no ceiling includes its floor and anything above it.
    QTest::newRow("modulo sin limite, en el piso") << false << 5000.0 << -1.0 << 5000.0 << true;
    QTest::newRow("modulo sin limite, muy arriba") << false << 5000.0 << -1.0 << 1e12 << true;
    QTest::newRow("modulo desde 0, valor 0") << false << 0.0 << 1000.0 << 0.0 << true;
}

void tst_registros::rangos()
{
    QFETCH(bool, alicuota);
    QFETCH(double, desde);
    QFETCH(double, hasta);
    QFETCH(double, valor);
    QFETCH(bool, comprende);

    // Both range classes are set up with the same setters and checked with Comprende, each in its
    // own branch.
    if (alicuota) {
        clsAlicuotaSellos rango;
        rango.setValorDesde(desde);
        rango.setValorHasta(hasta);
        QCOMPARE(rango.Comprende(valor), comprende);
    } else {
        clsModuloSellos rango;
        rango.setValorDesde(desde);
        rango.setValorHasta(hasta);
        QCOMPARE(rango.Comprende(valor), comprende);
    }
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_registros)
#include "tst_registros.moc"
