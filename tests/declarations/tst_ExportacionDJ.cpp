// Issuing a declaration against a real database and the program's `rar`: the completeness
// check, the export file byte for byte with its integrity code, the archive as 7-Zip reads
// it, and every way the chain stops.

#include "Bloqueos.h"
#include "DJPrueba.h"
#include "DiscoLleno.h"
#include "ErroresBD.h"
#include "ExportacionDJ.h"
#include "ManijaSQLite.h"
#include "OtraConexion.h"
#include "TransaccionBD.h"
#include "deUXA.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace DJPrueba;

namespace {

// Every failure of the emission chain is expected under this dialog title, built from Nro so it
// follows the declaration under test.
const QString TituloEmitir = QStringLiteral("Emitir DJ ") + Nro;

// Pads with blanks on the right up to the field width, as the file's text fields are written. With
// leftJustified's default, a longer text stays whole, so an over-long value would lengthen the
// record and break the byte comparison. Example: Relleno("4400", 10) is "4400" followed by six
// blanks.
QString Relleno(const QString &texto, int ancho)
{
    return texto.leftJustified(ancho, u' ');
}

// A deed written as "number [state] [flags]": "sinop" a reached deed without operation,
// "tes=..." a reached deed with an operation whose subconcept asks for the testimony file,
// with the path: "" empty, "nulo" Null, "blancos" only blanks, "falta" a file that does not
// exist, "ok" one that does, "comilla" one whose name has an apostrophe, "comillas" one whose
// name has two in a row, "rodeada" the path of an existing file between blanks. Paths are
// stored as they were typed.
void CrearEscritura(int renglon, const QString &descripcion, const QString &carpeta)
{
    // Splitting on single blanks gives number, state and flag. partes.value returns an empty
    // string for a missing part, so "5" alone means deed 5 in state P with no flag. "1 P tes="
    // gives the flag "tes=" with an empty kind.
    const QStringList partes = descripcion.split(u' ');
    // The state defaults to "P" when the description gives none.
    QVariantHash valores { { "SEDD_ESTADO", partes.value(1, QStringLiteral("P")) } };
    const QString marca = partes.value(2);
    // "sinop" marks the deed as reached but adds no operation, which is what the missing-operation
    // message of the check needs.
    if (marca == QLatin1String("sinop"))
        valores.insert("SEDD_ALCANZADO", "S");
    // A testimony deed is also reached, so the testimony rule applies to it.
    if (marca.startsWith(QLatin1String("tes="))) {
        valores.insert("SEDD_ALCANZADO", "S");
        // mid(4) drops "tes=". A bare "tes=" leaves an empty kind, which falls to the last else
        // and stores an empty path.
        const QString tipo = marca.mid(4);
        // An invalid QVariant is stored as SQL NULL, unlike the empty string of "tes=".
        if (tipo == QLatin1String("nulo"))
            valores.insert("SEDD_FNAME_TESTIMONIO", QVariant());
        else if (tipo == QLatin1String("blancos"))
            valores.insert("SEDD_FNAME_TESTIMONIO", "   ");
        else if (tipo == QLatin1String("falta"))
            valores.insert("SEDD_FNAME_TESTIMONIO", carpeta + "/no-existe.pdf");
        else if (tipo == QLatin1String("ok") || tipo == QLatin1String("comilla")
            || tipo == QLatin1String("comillas") || tipo == QLatin1String("rodeada")) {
            // Both apostrophe kinds get a real file, so only the quoting of the path in the check
            // can make them fail.
            const QString nombre = tipo == QLatin1String("comilla") ? "o'hara.pdf"
                : tipo == QLatin1String("comillas")                 ? "d''angelo.pdf"
                                                                    : "t.pdf";
            // The file is written before its path is stored, so "ok", "comilla", "comillas" and
            // "rodeada" all point at a file that exists on disk.
            QVERIFY(Escribir(carpeta + u'/' + nombre, "pdf"));
            const QString ruta = carpeta + u'/' + nombre;
            // Only "rodeada" adds two blanks on each side. The path is stored untrimmed, so a
            // check that looks it up as stored cannot find it.
            valores.insert("SEDD_FNAME_TESTIMONIO",
                tipo == QLatin1String("rodeada") ? "  " + ruta + "  " : ruta);
        } else
            valores.insert("SEDD_FNAME_TESTIMONIO", "");
    }
    // The deed number comes from the first word and the row from the caller. The state and flags
    // go in as column values.
    Escritura(renglon, partes.value(0).toInt(), valores);
    // Only testimony deeds get operation 1, so they pass the operation check and only their
    // testimony path decides the result.
    if (marca.startsWith(QLatin1String("tes=")))
        Operacion(renglon, 1, { { "SSUB_ID", 4183001 } });
}

// Runs 7z twice on the same archive. The "t" pass tests integrity, and the "l -ba -slt" pass lists
// one "Path = " line per member. The result is the sorted member names, so the comparison does not
// depend on the order in the archive.
QStringList MiembrosRar(const QString &archivo, QString *prueba)
{
    QProcess siete;
    siete.start(QStringLiteral("7z"), { "t", archivo });
    // A timeout of -1 waits as long as 7z takes.
    siete.waitForFinished(-1);
    *prueba = siete.exitCode() == 0 ? QString() : QString::fromLocal8Bit(siete.readAll());
    // The same QProcess is started again after the first run has finished.
    siete.start(QStringLiteral("7z"), { "l", "-ba", "-slt", archivo });
    siete.waitForFinished(-1);
    QStringList nombres;
    // mid(7) drops the seven characters of "Path = ". trimmed removes a trailing carriage return
    // or blank from the name.
    for (const QByteArray &linea : siete.readAllStandardOutput().split('\n'))
        if (linea.startsWith("Path = "))
            nombres << QString::fromUtf8(linea.mid(7)).trimmed();
    nombres.sort();
    return nombres;
}

// A declaration with every record type, the deed numbers 100 and 101.
void DeclaracionCompleta()
{
    // The header has characters beyond ASCII ("Í", "Ñ" and the euro) to exercise the single-byte
    // encoding. Its amounts become 12-digit fields with two implied decimals: 1234.5 is
    // "000000123450" and 10 is "000000001000". GLOC_ID 5 is written as "0005".
    Cabecera({ { "SEDJ_TITULAR_NOMBRE", "ESCRIBANÍA PEÑA" }, { "SEDJ_DOMICILIO", "SAN MARTIN 100" },
        { "GLOC_ID", 5 }, { "SEDJ_CODPOSTAL", "4400" }, { "SEDJ_TELEFONO", "4211111" },
        { "SEDJ_EMAIL", "a@b.c" }, { "SEDJ_ADSCRIPTO1_CUIT", 27111111113LL },
        { "SEDJ_ADSCRIPTO1_NOMBRE", "ADS UNO" }, { "SEDJ_TOTAL_RETENIDO", 1234.5 },
        { "SEDJ_OBSERVACIONES", "OBS €" }, { "SEDJ_ACRED_RESOLUCION", "0012/07" },
        { "SEDJ_ACRED_MONTO", 10 } });
    // Row 1, deed 100, is reached. Its tax of 12.34 becomes "000000001234", and its record shows
    // "S" before the "00" reason.
    Escritura(1, 100,
        { { "SEDD_FOLIO", 7 }, { "SEDD_DIA", 3 }, { "SEDD_OBSERVACIONES", "PRIMERA" },
            { "SEDD_TOTAL_IMPUESTO", 12.34 }, { "SEDD_ALCANZADO", "S" } });
    // Row 2, deed 101, is not reached (its record shows "N"). It carries reason 99 with its own
    // text, and its tax field is all zeros.
    Escritura(2, 101,
        { { "SEDD_FOLIO", 8 }, { "SEDD_DIA", 4 }, { "SNAD_ID", 99 },
            { "SNAD_DESC_OTRO", "MOTIVO PROPIO" } });
    // The retention voucher is linked to SEDD_ID 1 and closes deed 100's record. Deed 101 has
    // none, so its record ends in 19 zeros.
    InstalacionPrueba::ejecutar("insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, SEDD_ID)"
                                " values ('0001-00000000000042', ?, 1)",
        { Nro });
    // The party's name has an apostrophe, so SQL quoting is covered. The exempt percentage 50 is
    // written as "0000000050", the country "54" as "00000000054" and GTSO_ID 1 as "01".
    Parte(1, 1,
        { { "SPIN_NRODOC", "12345678" }, { "SPIN_RSOCIAL", "JUAN O'HARA" },
            { "SPIN_DOMICILIO", "CALLE 1" }, { "SPIN_CODPOSTAL", "4400" }, { "GLOC_ID", 5 },
            { "SPIN_PORCEXENTO", 50 }, { "CPAI_CODIGO", "54" }, { "GTSO_ID", 1 } });
    // The fiscal value 50000 becomes "000005000000" (two implied decimals). GTUB_ID 2 is written
    // as the single "2" between blank blocks.
    Inmueble(1, 1,
        { { "SEII_PARTIDA", "12-345" }, { "SEII_VAL_FISCAL", 50000 }, { "GTUB_ID", 2 },
            { "SEII_NCAT_SECCION", "S1" }, { "SEII_NCAT_PARCELA", "P9" } });
    // The operation fields map as follows: base 1000 is "000000100000", rate 1.5 is "015000" (four
    // implied decimals), final amount 15 is "000000001500", accessory value 2 is "000000000200",
    // and SLEX_ID 7 is written as the text "LEY EXENCION:7".
    Operacion(1, 1,
        { { "SINS_BASEIMPONIBLE", 1000 }, { "SINS_ALICUOTA", 1.5 }, { "SINS_MONTO_FINAL", 15 },
            { "SINS_OBLIG_ACCESORIA_FOP", "P" }, { "SINS_OBLIG_ACCESORIA_VALOR", 2 },
            { "SINS_OBLIG_ACCESORIA_MODO", 1 }, { "SINS_OBS", "OP" }, { "SLEX_ID", 7 } });
    // Role 3 is written as "0000003", followed by its 30-character remark.
    Rol(1, 1, 1, { { "SROL_ID", 3 }, { "SEDR_OBS", "COMPRADOR" } });
    // Value 1000 and total 1000 become "000000100000". The exchange rate 1 is "000000010000" (four
    // decimals) and VAT 21 is "2100".
    ValorContractual(1, 1, 1,
        { { "SVCI_VALOR_CONTRACTUAL", 1000 }, { "SVCI_VALORCAMBIO", 1 }, { "SVCI_PORC_IVA", 21 },
            { "SVCI_TOTAL", 1000 } });
    // The testimony text goes to deed row 2 and keeps its CR LF. Record 8 repeats that CR LF
    // inside the line, between the two fixed tags.
    InstalacionPrueba::ejecutar("insert into SEL_TB_UXA_DJ_TESTIMONIOS (SEDJ_NRO, SEDD_ID,"
                                " SEDJ_TESTIMONIO) values (?, 2, ?)",
        { Nro, "TEXTO\r\nDEL TESTIMONIO" });
}

// The records of DeclaracionCompleta, field by field as the agency reads them.
QStringList RegistrosEsperados()
{
    // An empty string padded with Relleno gives a blank field of the wanted width.
    const QString vacio;
    // Adjacent literals join at compile time, so each record is one string. It starts with its
    // type digit (1 header, 2 deeds, 3 party, 4 real estate, 5 operation, 6 role, 7 contractual
    // value, 8 testimony) and the row numbers, followed by fixed-width fields in the order the
    // export writes them.
    return {
        "1"
        "00123"
        "2026"
        "06"
        "00"
        "0"
        "20123456786"
            + Relleno("ESCRIBANÍA PEÑA", 50) + Relleno("SAN MARTIN 100", 50) + "0005"
            + Relleno("4400", 10) + Relleno("4211111", 20) + Relleno("a@b.c", 80) + "27111111113"
            + Relleno("ADS UNO", 50) + "00000000000" + Relleno(vacio, 50) + "000000123450"
            + Relleno("OBS €", 50) + "0012/07" + "000000001000",
        "2"
        "001"
        "0000000100"
            + Relleno("7", 10) + "03" + Relleno("PRIMERA", 50) + "000000001234"
            + "P"
              "S"
              "00"
            + Relleno(vacio, 50) + "0001-00000000000042",
        "2"
        "002"
        "0000000101"
            + Relleno("8", 10) + "04" + Relleno(vacio, 50) + "000000000000"
            + "P"
              "N"
              "99"
            + Relleno("MOTIVO PROPIO", 50) + QString(19, u'0'),
        "3"
        "001"
        "0000000001"
            + Relleno("DNI", 4) + Relleno("12345678", 20) + "N" + Relleno("JUAN O'HARA", 50)
            + Relleno("CALLE 1", 50) + Relleno("4400", 10) + "0005" + "0000000050"
            + Relleno(vacio, 30) + "A" + "00000000054" + "01",
        "4"
        "001"
        "001"
            + Relleno("12-345", 10) + "000005000000" + Relleno(vacio, 30 + 80 + 75) + "2"
            + Relleno("S1", 60) + Relleno(vacio, 40) + Relleno("P9", 10),
        "5"
        "001"
        "001"
        "4183005"
        "000000000000"
        "000000000200"
        "P"
        "01" + Relleno(vacio, 15)
            + "000000100000"
              "015000"
              "0000000000"
              "000000000000"
            + QString(48, u'0') + "000000001500" + Relleno("OP", 30) + Relleno("LEY EXENCION:7", 20)
            + "000000000000",
        "6"
        "001"
        "001"
        "001"
        "0000003"
            + Relleno("COMPRADOR", 30),
        "7"
        "001"
        "001"
        "001"
        "000000100000"
        "PES"
        "000000010000"
        "2100"
        "000000100000",
        "8"
        "002"
        "<_d59fb4af70161c458a82b02558160ca6_tag_ini_tes>TEXTO\r\nDEL TESTIMONIO"
        "<_d59fb4af70161c458a82b02558160ca6_tag_fin_tes>",
    };
}

} // namespace

// One Escenario is made per test by init and dropped by cleanup. The testimony directory is a
// member, so it is created once with the test object and shared by every test.
class tst_ExportacionDJ : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh scenario per test means each test records its own dialogs and file choices from
        // nothing.
        escenario = std::make_unique<Escenario>();
        QVERIFY(escenario->listo);
        // Tests that write testimony files under this directory need it to exist.
        QVERIFY(testimonios.isValid());
    }
    // Resetting here destroys the scenario before the next init builds another one.
    void cleanup() { escenario.reset(); }

    void verificacion_data()
    {
        // Each row lists deeds in CrearEscritura's notation, in row order, with the single
        // expected message. An empty message means the declaration is complete and no dialog is
        // shown.
        QTest::addColumn<QStringList>("escrituras");
        QTest::addColumn<QString>("mensaje");
        const QString incompleta = QStringLiteral("La declaración jurada está incompleta.\n");
        const QString faltan = incompleta + "Faltan declarar las escrituras Nº: ";
        const QString sinOperacion = incompleta
            + "Hay escrituras alcanzadas no anuladas a las cuales les falta cargar la operación.";
        const QString testimonios
            = QStringLiteral("La declaración jurada está incompleta. Faltan testimonios\n\n");

        // With no deeds, there is neither a gap nor a missing operation, so the declaration is
        // complete.
        QTest::newRow("sin escrituras") << QStringList {} << "";
        // Gaps are counted between the lowest and the highest number. With 10, 11, 11 and 14, only
        // 12 and 13 are missing, and they are joined with ", ".
        QTest::newRow("faltan 12 y 13, el 11 repetido no es hueco")
            << QStringList { "10", "11", "11", "14" } << faltan + "12, 13";
        // A deed in state "E" does not count as declared, so its number shows as a gap. A deed in
        // state "N" fills its number.
        QTest::newRow("la anulada por error no cuenta")
            << QStringList { "5", "6 E", "7" } << faltan + "6";
        QTest::newRow("la anulada que no pasó cuenta") << QStringList { "5", "6 N", "7" } << "";
        // Row order does not matter: deeds 4 and 1 report the gap as 2, 3 in ascending order.
        QTest::newRow("de 1 a 4") << QStringList { "4", "1" } << faltan + "2, 3";
        QTest::newRow("alcanzada sin operación")
            << QStringList { "1", "2 P sinop" } << sinOperacion;
        QTest::newRow("anuladas sin operación no cuentan")
            << QStringList { "1 N sinop", "2 E sinop" } << "";
        // Empty, blank-only and NULL paths all go into the "no file" group. Paths to missing files
        // go into the second group, each group in deed order. The "ok" deed is in neither group.
        QTest::newRow("los dos grupos de testimonios")
            << QStringList { "1 P tes=falta", "2 P tes=", "3 P tes=blancos", "4 P tes=ok",
                   "5 P tes=nulo", "6 P tes=falta" }
            << testimonios + "Escrituras que no tienen archivo: 2, 3, 5\n\n"
                + "Escrituras cuyo archivo no existe: 1, 6";
        // With only the first group, the text still ends in the blank line that separates the
        // groups.
        QTest::newRow("solo sin archivo")
            << QStringList { "1 P tes=" }
            << testimonios + "Escrituras que no tienen archivo: 1\n\n";
        QTest::newRow("un apóstrofo") << QStringList { "1 P tes=comilla" } << "";
        QTest::newRow("dos apóstrofos seguidos") << QStringList { "1 P tes=comillas" } << "";
        QTest::newRow("ruta entre blancos: se busca como está guardada")
            << QStringList { "1 P tes=rodeada" }
            << testimonios + "Escrituras cuyo archivo no existe: 1";
        // When both problems occur, only the missing-operation message is shown, even though deed
        // 1's file is missing.
        QTest::newRow("primero las operaciones, después los testimonios")
            << QStringList { "1 P tes=falta", "2 P sinop" } << sinOperacion;
        // The testimony of a deed in state "N" is not checked, even though the deed fills its
        // number.
        QTest::newRow("testimonio de una anulada no se mira")
            << QStringList { "1 N tes=falta" } << "";
    }
    void verificacion()
    {
        QFETCH(QStringList, escrituras);
        QFETCH(QString, mensaje);
        Cabecera();
        // Row i+1 holds the i-th description. The deed number is read from the description itself.
        for (int i = 0; i < escrituras.size(); ++i)
            CrearEscritura(i + 1, escrituras[i], testimonios.path());
        const bool completa = ExportacionDJ::VerificarDJCompleta(Nro);
        // The return value and the dialog must agree: true with no message, false with exactly the
        // one expected text.
        QCOMPARE(completa, mensaje.isEmpty());
        QCOMPARE(escenario->dialogos.textos(),
            mensaje.isEmpty() ? QStringList() : QStringList { mensaje });
        if (!completa) {
            QCOMPARE(escenario->dialogos.ultimo().titulo,
                QStringLiteral("Declaraciones Juradas - DJ incompleta"));
            QCOMPARE(escenario->dialogos.ultimo().icono, QMessageBox::Information);
        }
    }

    // A check that cannot run must not let the declaration through.
    void errorAlVerificarNoLaDaPorCompleta()
    {
        Cabecera();
        Escritura(1, 1);
        // Dropping the view makes the check's query fail, and the dialog must name the view.
        InstalacionPrueba::ejecutar("drop view SEL_VW_DJ_DETALLE");
        QVERIFY(!ExportacionDJ::VerificarDJCompleta(Nro));
        // The failing check shows one dialog and no completeness message.
        QCOMPARE(escenario->dialogos.mensajes.size(), 1);
        QCOMPARE(escenario->dialogos.ultimo().titulo, QStringLiteral("Verificar DJ completa"));
        QVERIFY(escenario->dialogos.ultimo().texto.contains("SEL_VW_DJ_DETALLE"));
    }

    // The file the agency reads, byte for byte, and the code printed on the paper: the MD5 of
    // the records without line ends, but with one after each real estate, one byte per
    // character (the euro's low byte AC, where the file has 80).
    void exportacionDeReferencia()
    {
        DeclaracionCompleta();
        // The reference export must not show any dialog.
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QCOMPARE(escenario->dialogos.textos(), QStringList());
        QCOMPARE(archivo.ruta, escenario->archivoDJ());

        const QStringList registros = RegistrosEsperados();
        QByteArray bytes;
        QByteArray digesto;
        for (const QString &registro : registros) {
            // In the file, the euro is byte 0x80 and each record ends in CR LF. Characters such as
            // "Í" keep their Latin-1 byte.
            bytes += QString(registro).replace(u'€', QChar(0x80)).toLatin1() + "\r\n";
            // For the code, the euro is byte 0xAC, no record ends in CR LF, and only a type-4
            // record adds one. With two real-estate records, the digest would contain two CR LFs.
            digesto += QString(registro).replace(u'€', QChar(0xAC)).toLatin1();
            if (registro.startsWith(u'4'))
                digesto += "\r\n";
        }
        QCOMPARE(Leer(archivo.ruta), bytes);
        // The code is the MD5 in upper-case hex, and the same value must be stored in SEDJ_MD5.
        const QString codigo = QString::fromLatin1(
            QCryptographicHash::hash(digesto, QCryptographicHash::Md5).toHex())
                                   .toUpper();
        QCOMPARE(archivo.codigo, codigo);
        QCOMPARE(
            Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { Nro }).toString(),
            codigo);
    }

    void exportarDosVecesDaElMismoCodigo()
    {
        DeclaracionCompleta();
        const ExportacionDJ::ArchivoDJ primera = ExportacionDJ::GenerarArchivoDJ(Nro);
        const QByteArray bytes = Leer(primera.ruta);
        // Spoiling the file between the two exports shows that the second export rewrites it
        // fully, with the same bytes and the same code.
        QVERIFY(Escribir(primera.ruta, "otra cosa"));
        const ExportacionDJ::ArchivoDJ segunda = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(!segunda.codigo.isEmpty());
        QCOMPARE(segunda.codigo, primera.codigo);
        QCOMPARE(Leer(segunda.ruta), bytes);
    }

    // Without deeds the file is the header alone, and its code is that header's.
    void declaracionSinEscrituras()
    {
        // Only the header exists, so the file has one record.
        Cabecera({ { "SEDJ_ESTADO", 1 } });
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        const QByteArray bytes = Leer(archivo.ruta);
        // The 445 bytes are the header record plus its CR LF. Without a type-4 record, no CR LF
        // enters the digest, so the code is the MD5 of the first 443 bytes.
        QCOMPARE(bytes.size(), 445);
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(archivo.codigo,
            QString::fromLatin1(
                QCryptographicHash::hash(bytes.chopped(2), QCryptographicHash::Md5).toHex())
                .toUpper());
    }

    // A declaration that is not there has no code, not the digest of nothing, and the chain
    // says why it stops.
    void sinCabeceraNoHayCodigo()
    {
        // Cabecera was never called, so there is no header row to export.
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(archivo.codigo.isEmpty());
        // No file is created, and GenerarArchivoDJ alone shows no dialog.
        QVERIFY(!QFile::exists(escenario->archivoDJ()));
        QCOMPARE(escenario->dialogos.mensajes.size(), 0);

        // EmitirDJ is the one that shows why it stops, under the "TAVON_UXA" title with no icon.
        QVERIFY(ExportacionDJ::EmitirDJ(Nro).isEmpty());
        QCOMPARE(escenario->dialogos.textos(),
            QStringList { "No se puede emitir la DJ impresa sin generar el archivo previamente \n"
                          "debido a que se genera un código de verificación de la integridad entre "
                          "el diskete y la DJ impresa" });
        QCOMPARE(escenario->dialogos.ultimo().titulo, QStringLiteral("TAVON_UXA"));
        QCOMPARE(escenario->dialogos.ultimo().icono, QMessageBox::NoIcon);
    }

    // Where the file cannot be written there is no code; the user reads which folder could not
    // be made and why, and then that the chain stops.
    void carpetaQueNoSePuedeCrear_data()
    {
        // The "data" row blocks the top folder. The second row blocks only the declaration's own
        // folder beneath it.
        QTest::addColumn<QString>("ocupada"); // under the installation, a file where it goes
        QTest::newRow("data") << "data";
        QTest::newRow("la de la declaración") << "data/" + Nro;
    }
    void carpetaQueNoSePuedeCrear()
    {
        QFETCH(QString, ocupada);
        Cabecera();
        const QString carpeta = escenario->instalacion.archivo(ocupada);
        // removeRecursively also returns true when the folder is already absent, so the test
        // starts from nothing either way.
        QVERIFY(QDir(carpeta).removeRecursively());
        // The parent is created so that only the last path component is blocked, by the file
        // written next.
        QVERIFY(QDir().mkpath(QFileInfo(carpeta).path()));
        QVERIFY(Escribir(carpeta, "un archivo donde va la carpeta"));
        QVERIFY(ExportacionDJ::EmitirDJ(Nro).isEmpty());
        const QStringList textos = escenario->dialogos.textos();
        // Two messages are expected: the folder and its reason, then the message that the printed
        // declaration cannot be issued.
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos.first().startsWith("No se pudo crear la carpeta " + carpeta + ": "),
            qPrintable(textos.first()));
        QCOMPARE(escenario->dialogos.mensajes.first().titulo, TituloEmitir);
        QVERIFY(textos.last().startsWith("No se puede emitir la DJ impresa"));
        // No code was stored, so SEDJ_MD5 stays NULL.
        QVERIFY(Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { Nro }).isNull());
    }

    // A value the file cannot hold stops the export: the message names record, deed and
    // field; the last good file and its stored code stay; no partial file is left.
    void valorSinFormaDetieneLaExportacion_data()
    {
        // Each change is an update with no where clause, applied to every row of that table, with
        // one bound value. The expected text only needs to be contained in the dialog.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("impuesto negativo")
            << "update SEL_TB_UXA_INS_OPERACIONES set SINS_MONTO_FINAL=?" << QVariant(-5.0)
            << "en el registro de operación de la escritura Nº 100, el campo SINS_MONTO_FINAL es "
               "negativo (-5)";
        // "Ω" has no Latin-1 byte, so the message names the character and its code point.
        QTest::newRow("nombre sin byte")
            << "update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL=?" << QVariant("ΩMEGA")
            << "en el registro de participante de la escritura Nº 100, el campo SPIN_RSOCIAL tiene "
               "el carácter \"Ω\" (U+03A9)";
        // The header field holds five digits, so 123456 does not fit.
        QTest::newRow("agente de seis cifras")
            << "update SEL_TB_UXA_CABDJ set SUXA_NRO=?" << QVariant(123456)
            << "en el registro de cabecera, el campo SUXA_NRO tiene más de 5 cifras (123456)";
        // The testimony row belongs to SEDD_ID 2, which is deed 101.
        QTest::newRow("testimonio sin byte")
            << "update SEL_TB_UXA_DJ_TESTIMONIOS set SEDJ_TESTIMONIO=?" << QVariant("✓")
            << "en el registro de testimonio de la escritura Nº 101, el campo SEDJ_TESTIMONIO";
    }
    void valorSinFormaDetieneLaExportacion()
    {
        QFETCH(QString, cambio);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensaje);
        DeclaracionCompleta();
        // A good export comes first, so the test can show that the failed one leaves it as it was.
        const ExportacionDJ::ArchivoDJ buena = ExportacionDJ::GenerarArchivoDJ(Nro);
        const QByteArray bytes = Leer(buena.ruta);
        InstalacionPrueba::ejecutar(cambio, { valor });

        const ExportacionDJ::ArchivoDJ mala = ExportacionDJ::GenerarArchivoDJ(Nro);
        // A failed export has no code and shows exactly one message.
        QVERIFY(mala.codigo.isEmpty());
        QCOMPARE(escenario->dialogos.mensajes.size(), 1);
        QVERIFY2(escenario->dialogos.ultimo().texto.contains(mensaje),
            qPrintable(escenario->dialogos.ultimo().texto));
        QCOMPARE(escenario->dialogos.ultimo().titulo, TituloEmitir);
        QCOMPARE(Leer(buena.ruta), bytes);
        // Only the good file may be in the folder. A temporary file left by the failed write would
        // appear here.
        QCOMPARE(QDir(escenario->carpetaDJ()).entryList(QDir::Files),
            QStringList { "SUXA" + Nro + ".txt" });
        QCOMPARE(
            Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { Nro }).toString(),
            buena.codigo);
    }

    // The code cannot be stored because another program holds the file: the declaration keeps
    // its earlier code and the folder its earlier file, as they were, and nothing beside it.
    void codigoQueNoSeGuardaDejaElArchivoAnterior_data()
    {
        QTest::addColumn<QString>("otroPrograma");
        // The update itself is refused.
        QTest::newRow("otro programa guardando") << "escribe";
        // The update is made, but cannot be kept.
        QTest::newRow("otro programa leyendo") << "lee";
    }
    void codigoQueNoSeGuardaDejaElArchivoAnterior()
    {
        QFETCH(QString, otroPrograma);
        DeclaracionCompleta();
        const ExportacionDJ::ArchivoDJ buena = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(!buena.codigo.isEmpty());
        const QByteArray bytes = Leer(buena.ruta);
        // The observation changes after the good export, so a later successful export has a
        // different code.
        InstalacionPrueba::ejecutar("update SEL_TB_UXA_CABDJ set SEDJ_OBSERVACIONES='CAMBIADA'");

        ErroresBD::EsperarSiOcupada(InstalacionPrueba::bd(), 100);
        // The other connection opens the same database file as the program, as another program
        // would.
        OtraConexion otro(escenario->instalacion.rutaBD());
        QVERIFY(otroPrograma == "lee" ? otro.leer() : otro.ejecutar("BEGIN IMMEDIATE"));
        const ExportacionDJ::ArchivoDJ mala = ExportacionDJ::GenerarArchivoDJ(Nro);
        // Rolling back releases the write lock. soltar then closes the other connection in both
        // rows.
        if (otroPrograma == "escribe")
            QVERIFY(otro.ejecutar("ROLLBACK"));
        otro.soltar();

        QVERIFY(mala.codigo.isEmpty());
        QCOMPARE(escenario->dialogos.mensajes.size(), 1);
        QVERIFY2(escenario->dialogos.ultimo().texto.contains("usada por otro programa"),
            qPrintable(escenario->dialogos.ultimo().texto));
        QCOMPARE(escenario->dialogos.ultimo().titulo, TituloEmitir);
        ExportacionAnteriorIntacta(buena, bytes);
        // QCOMPARE inside the helper only returns from the helper, so a failure there has to stop
        // the test here.
        if (QTest::currentTestFailed())
            return;

        // Once the other program is done, the same export goes through.
        const ExportacionDJ::ArchivoDJ otraVez = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(!otraVez.codigo.isEmpty());
        // The code differs because the observation changed, and the file now holds the new text.
        QVERIFY(otraVez.codigo != buena.codigo);
        QVERIFY(Leer(buena.ruta).contains("CAMBIADA"));
    }

    // A disk without room for the new file: the earlier file and its code stay, nothing is left
    // beside them, and the user reads that the disk is full.
    void discoLlenoDejaElArchivoAnterior()
    {
        Cabecera();
        Escritura(1, 100);
        const ExportacionDJ::ArchivoDJ buena = ExportacionDJ::GenerarArchivoDJ(Nro);
        const QByteArray bytes = Leer(buena.ruta);
        QVERIFY(!bytes.isEmpty());
        // Rows 2 to 30 add deeds 101 to 129. Each deed record adds well over a hundred characters,
        // so the new file is far larger than the old one.
        for (int renglon = 2; renglon <= 30; ++renglon)
            Escritura(renglon, 99 + renglon);
        ExportacionDJ::ArchivoDJ mala;
        {
            // The disk is sized from the earlier file plus 200 bytes, which the new file cannot
            // fit in. The block ends before the checks, so the disk object is gone when they run.
            DiscoLleno disco(bytes.size() + 200);
            QVERIFY(disco.listo());
            mala = ExportacionDJ::GenerarArchivoDJ(Nro);
        }
        QVERIFY(mala.codigo.isEmpty());
        // The message names the file's path and asks the user to free space. It is the only
        // dialog.
        QCOMPARE(escenario->dialogos.textos(),
            QStringList { "No se pudo escribir el archivo " + buena.ruta
                + ": el disco está lleno. Libere espacio e intente nuevamente." });
        ExportacionAnteriorIntacta(buena, bytes);
    }

    // What an export killed half way (a power cut) left hidden in the declaration's folder goes
    // with the next export; the user's files, another declaration's folder and the files that a
    // program still works on (it marks them in use, whatever its process number) stay.
    void restosDeUnaExportacionInterrumpida_data()
    {
        // The nro column is the declaration whose folder holds the file. It differs from Nro only
        // in the "other declaration" row.
        QTest::addColumn<QString>("nro"); // whose folder holds the file
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("enUso");
        QTest::addColumn<bool>("borrado");

        // The hidden prefix (a leading dot) is part of every name the export may remove.
        const QString txt = ".SUXA" + Nro + ".txt";
        // The removed forms are a dot-prefixed name followed by ".nuevo" or ".anterior", a number,
        // a sequence and a six-character suffix. The older ".anterior" form without the suffix is
        // removed too.
        QTest::newRow("archivo nuevo a medias")
            << Nro << txt + ".nuevo.4242.1.aB3xY9" << false << true;
        QTest::newRow("archivo anterior apartado")
            << Nro << txt + ".anterior.4242.2.Qw12Er" << false << true;
        QTest::newRow("archivo anterior apartado por una versión anterior")
            << Nro << txt + ".anterior.4242.2" << false << true;
        QTest::newRow("copia del comprimido a medias")
            << Nro << ".dj.rar.nuevo.4242.3.Zq81Kp" << false << true;
        QTest::newRow("de una exportación en curso")
            << Nro << txt + ".nuevo.4242.1.aB3xY9" << true << false;
        QTest::newRow("apartado por una exportación en curso")
            << Nro << txt + ".anterior.4242.2.Qw12Er" << true << false;
        // A file marked in use stays even when it carries this process's own number.
        QTest::newRow("de una exportación en curso, con el número de este proceso")
            << Nro << txt + QStringLiteral(".nuevo.%1.1.aB3xY9").arg(::getpid()) << true << false;
        QTest::newRow("de otra declaración")
            << QString("20123456786260700") << ".SUXA20123456786260700.txt.nuevo.4242.1.aB3xY9"
            << false << false;
        // Names with fewer parts, or without the leading dot, are the user's files and stay.
        QTest::newRow("del usuario, oculto") << Nro << txt + ".nuevo" << false << false;
        QTest::newRow("del usuario, con un número")
            << Nro << txt + ".anterior.4242" << false << false;
        QTest::newRow("del usuario")
            << Nro << "SUXA" + Nro + ".txt.nuevo.4242.1.aB3xY9" << false << false;
    }
    void restosDeUnaExportacionInterrumpida()
    {
        QFETCH(QString, nro);
        QFETCH(QString, nombre);
        QFETCH(bool, enUso);
        QFETCH(bool, borrado);
        const QString resto = escenario->carpetaDJ(nro) + u'/' + nombre;
        QVERIFY(QDir().mkpath(escenario->carpetaDJ(nro)));
        // The leftover is written before the declaration, so the export runs with it already in
        // the folder.
        QVERIFY(Escribir(resto, "a medias"));
        DeclaracionCompleta();

        // The QFile lives to the end of the test, so its handle stays open and keeps the in-use
        // mark through the export.
        QFile marcado(resto);
        if (enUso) {
            QVERIFY(marcado.open(QIODevice::ReadOnly));
            QVERIFY(Bloqueos::MarcarEnUso(marcado.handle()));
        }
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QCOMPARE(escenario->dialogos.textos(), QStringList());
        QVERIFY(!archivo.codigo.isEmpty());
        // The leftover is expected gone exactly when the row says it is removed, and the export
        // must succeed either way.
        QCOMPARE(QFile::exists(resto), !borrado);
        QVERIFY(QFile::exists(archivo.ruta));
    }

    // The copies the packaging makes on a full disk say so, and leave no part of a copy nor
    // its working folder.
    void discoLlenoAlCopiarElTestimonio()
    {
        Cabecera();
        // The PDF is made 256 KiB larger than the database file. The disk allows the database
        // file's size plus 128 KiB, so the copy of the PDF cannot fit.
        const qint64 base = QFileInfo(escenario->instalacion.rutaBD()).size();
        const QString pdf = testimonios.filePath("grande.pdf");
        QVERIFY(Escribir(pdf, QByteArray(int(base + (256 << 10)), 'x')));
        Escritura(1, 100, { { "SEDD_FNAME_TESTIMONIO", pdf } });
        QString codigo;
        {
            DiscoLleno disco(base + (128 << 10));
            QVERIFY(disco.listo());
            codigo = ExportacionDJ::EmitirDJ(Nro);
        }
        QVERIFY(codigo.isEmpty());
        QCOMPARE(escenario->dialogos.mensajes.size(), 1);
        // The copy was being made in the testimony folder of the packaging's own working folder.
        const QRegularExpression esperado("^"
            + QRegularExpression::escape("No se pudo copiar el testimonio " + pdf
                + ": No se pudo escribir el archivo " + escenario->carpetaDJ() + "/.trabajo.")
            + "[A-Za-z0-9]{6}"
            + QRegularExpression::escape(".d/apartada/" + Nro
                + "-0001.pdf: el disco está lleno. Libere espacio e intente nuevamente.")
            + "$");
        QVERIFY2(esperado.match(escenario->dialogos.ultimo().texto).hasMatch(),
            qPrintable(escenario->dialogos.ultimo().texto));
        // Hidden entries are listed too, so a working folder, a dj.rar or a partial copy left
        // behind would fail the comparison.
        QCOMPARE(QDir(escenario->carpetaDJ())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "SUXA" + Nro + ".txt" });
        // The chain stops before the save dialog is ever shown.
        QVERIFY(escenario->dialogos.dialogosArchivo.isEmpty());
    }

    // The whole chain: the archive holds the file and the testimony copies under their fixed
    // names, and is saved as SUXA<n>.rar in the chosen folder, whatever name was typed.
    void emitirGuardaElArchivoComprimido()
    {
        DeclaracionCompleta();
        // The blank and the upper-case ".PDF" in the source name do not carry over: the archive
        // holds Nro-0001.pdf. The row number, not the deed number, gives the suffix.
        const QString pdf = testimonios.filePath("Testimonio Uno.PDF");
        const QString doc = testimonios.filePath("o''hara.doc");
        QVERIFY(Escribir(pdf, "primer testimonio"));
        QVERIFY(Escribir(doc, "segundo testimonio"));
        InstalacionPrueba::ejecutar(
            "update SEL_TB_UXA_DETDJ set SEDD_FNAME_TESTIMONIO=? where SEDD_ID=1", { pdf });
        // Row 12, deed 102, has a file name with two apostrophes. Its copy is Nro-0012.doc.
        Escritura(12, 102, { { "SEDD_FNAME_TESTIMONIO", doc } });
        QTemporaryDir destino;
        // The dialog answers with a different name than the one offered, to show that the name
        // typed is not used.
        escenario->dialogos.elegirArchivo(destino.filePath("otro nombre.rar"));

        const QString codigo = ExportacionDJ::EmitirDJ(Nro);
        QCOMPARE(escenario->dialogos.textos(), QStringList());
        // A 32-character code is the MD5 in hex.
        QCOMPARE(codigo.size(), 32);
        QCOMPARE(
            Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { Nro }).toString(),
            codigo);
        // The path offered in the dialog already ends in SUXA<n>.rar.
        QVERIFY(escenario->dialogos.dialogosArchivo.constLast().carpeta.endsWith(
            "/SUXA" + Nro + ".rar"));

        const QString guardado = destino.filePath("SUXA" + Nro + ".rar");
        QVERIFY(!QFile::exists(destino.filePath("otro nombre.rar")));
        QString prueba;
        QCOMPARE(MiembrosRar(guardado, &prueba),
            (QStringList { Nro + "-0001.pdf", Nro + "-0012.doc", "SUXA" + Nro + ".txt" }));
        QCOMPARE(prueba, QString());
        // The archive kept in the declaration's folder and the saved one are the same bytes. The
        // testimony copies stay in the testimonios folder.
        QCOMPARE(Leer(escenario->carpetaDJ() + "/dj.rar"), Leer(guardado));
        QCOMPARE(Leer(escenario->carpetaDJ() + "/testimonios/" + Nro + "-0012.doc"),
            QByteArray("segundo testimonio"));
    }

    // The archive packs the bytes this issue exported, not the shared file, which another
    // export (another window, another copy of the program) may have written over since; and it
    // is read back before it is delivered.
    void elArchivoLlevaLoQueSeExporto()
    {
        DeclaracionCompleta();
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(!archivo.codigo.isEmpty());
        // The export returns the bytes it wrote, and they match the file at that moment.
        QCOMPARE(archivo.bytes, Leer(archivo.ruta));
        // Overwriting the shared file stands for another export writing to it after this one.
        QVERIFY(Escribir(archivo.ruta, "lo que dejó otra exportación"));
        QTemporaryDir destino;
        escenario->dialogos.elegirArchivo(destino.filePath("SUXA" + Nro + ".rar"));

        // ComprimirDJ is given the export itself, so it can pack the returned bytes.
        QVERIFY(ExportacionDJ::ComprimirDJ(Nro, archivo));
        QCOMPARE(escenario->dialogos.textos(), QStringList());
        QTemporaryDir extraido;
        QProcess siete;
        siete.start(QStringLiteral("7z"),
            { "x", "-y", "-o" + extraido.path(), destino.filePath("SUXA" + Nro + ".rar") });
        QVERIFY(siete.waitForFinished(-1));
        QCOMPARE(siete.exitCode(), 0);
        // Extracting with 7z shows the archive holds the exported bytes, not what is in the file
        // now.
        QCOMPARE(Leer(extraido.filePath("SUXA" + Nro + ".txt")), archivo.bytes);
    }

    // The declaration changed in another window after its export: no archive is kept or saved,
    // and the user reads why.
    void declaracionCambiadaNoSeEntrega_data()
    {
        QTest::addColumn<QString>("cambio");
        // The changes cover one declaration record, the stored code (as if issued again) and the
        // whole header removed.
        QTest::newRow("una parte renombrada")
            << "update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL='JUAN PEREZ'";
        QTest::newRow("emitida otra vez con otros datos")
            << "update SEL_TB_UXA_CABDJ set SEDJ_MD5='0123456789ABCDEF0123456789ABCDEF'";
        QTest::newRow("borrada") << "delete from SEL_TB_UXA_CABDJ";
    }
    void declaracionCambiadaNoSeEntrega()
    {
        QFETCH(QString, cambio);
        DeclaracionCompleta();
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(!archivo.codigo.isEmpty());
        // Right after the export, the check still passes. It is the change that makes it fail.
        QVERIFY(ExportacionDJ::ExportacionVigente(Nro, archivo));
        InstalacionPrueba::ejecutar(cambio);

        QVERIFY(!ExportacionDJ::ComprimirDJ(Nro, archivo));
        const QString cambiada = "La DJ " + Nro
            + " fue modificada en otra ventana o en otra copia del programa mientras se emitía: el "
              "archivo comprimido y la DJ impresa no coincidirían. Emita la DJ nuevamente.";
        QCOMPARE(escenario->dialogos.textos(), QStringList { cambiada });
        QCOMPARE(escenario->dialogos.ultimo().titulo, TituloEmitir);
        // No save dialog is shown, and the folder keeps only the exported text file: no dj.rar and
        // no working folder.
        QVERIFY(escenario->dialogos.dialogosArchivo.isEmpty());
        QCOMPARE(QDir(escenario->carpetaDJ())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "SUXA" + Nro + ".txt" });
        // The check keeps failing afterwards; it does not clear its own state.
        QVERIFY(!ExportacionDJ::ExportacionVigente(Nro, archivo));
    }

    // Whatever was written since the export, by another connection or by the program's own (the
    // declaration open in another window), the check decides as a new export in memory does: a
    // change to the declaration or to its stored code is refused; a change put back, undone, or
    // to something else passes.
    void exportacionVigenteTrasUnaEscritura_data()
    {
        QTest::addColumn<bool>("otraConexion");
        QTest::addColumn<QStringList>("sentencias");
        QTest::addColumn<bool>("deshecha");
        QTest::addColumn<bool>("vigente");
        const QString parte = "update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL='JUAN PEREZ'";
        // The doubled apostrophe is the SQL escape, which puts back the name exactly as it was.
        const QString parteComoEra = "update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL='JUAN O''HARA'";
        QTest::newRow("nada") << false << QStringList {} << false << true;
        // Every case runs twice: once through a separate connection, and once through the
        // program's own connection inside a TransaccionBD.
        for (const bool otra : { true, false }) {
            const char *quien = otra ? "otra conexión" : "la del programa";
            QTest::addRow("%s: una parte", quien)
                << otra << QStringList { parte } << false << false;
            QTest::addRow("%s: una escritura", quien)
                << otra
                << QStringList { "update SEL_TB_UXA_DETDJ set SEDD_FOLIO=70 where SEDD_ID=1" }
                << false << false;
            QTest::addRow("%s: la cabecera", quien)
                << otra << QStringList { "update SEL_TB_UXA_CABDJ set SEDJ_OBSERVACIONES='OTRAS'" }
                << false << false;
            QTest::addRow("%s: un rol borrado", quien)
                << otra << QStringList { "delete from SEL_TB_UXA_INS_ROLES" } << false << false;
            QTest::addRow("%s: el código guardado", quien)
                << otra
                << QStringList { "update SEL_TB_UXA_CABDJ set "
                                 "SEDJ_MD5='0123456789ABCDEF0123456789ABCDEF'" }
                << false << false;
            QTest::addRow("%s: una parte cambiada y vuelta a como era", quien)
                << otra << QStringList { parte, parteComoEra } << false << true;
            QTest::addRow("%s: una parte cambiada y deshecha", quien)
                << otra << QStringList { parte } << true << true;
            // Assigning a column to itself writes to the database but leaves the declaration
            // unchanged, so the check must not refuse it.
            QTest::addRow("%s: otra tabla", quien)
                << otra << QStringList { "update SEL_TB_PARAMETROS set SPRM_VALOR=SPRM_VALOR" }
                << false << true;
        }
    }
    void exportacionVigenteTrasUnaEscritura()
    {
        QFETCH(bool, otraConexion);
        QFETCH(QStringList, sentencias);
        QFETCH(bool, deshecha);
        QFETCH(bool, vigente);
        DeclaracionCompleta();
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(!archivo.codigo.isEmpty());
        // Nothing else was written meanwhile: the checks can tell that nothing changed since.
        QVERIFY(archivo.estado.conocido);
        QVERIFY(ExportacionDJ::ExportacionVigente(Nro, archivo));

        if (otraConexion) {
            OtraConexion otra(escenario->instalacion.rutaBD());
            // For an undone row, the other connection wraps its statements in BEGIN and ROLLBACK.
            // Otherwise each statement commits on its own.
            if (deshecha)
                QVERIFY(otra.ejecutar("BEGIN"));
            for (const QString &sentencia : std::as_const(sentencias))
                QVERIFY2(otra.ejecutar(sentencia), qPrintable(sentencia));
            if (deshecha)
                QVERIFY(otra.ejecutar("ROLLBACK"));
        } else {
            // On the program's connection, the statements run inside one transaction that is
            // either undone or confirmed.
            TransaccionBD transaccion;
            QVERIFY(transaccion.iniciada());
            for (const QString &sentencia : std::as_const(sentencias))
                InstalacionPrueba::ejecutar(sentencia);
            if (deshecha)
                transaccion.deshacer();
            else
                QVERIFY(transaccion.confirmar());
        }

        QCOMPARE(ExportacionDJ::ExportacionVigente(Nro, archivo), vigente);
        const QString cambiada = "La DJ " + Nro
            + " fue modificada en otra ventana o en otra copia del programa mientras se emitía: el "
              "archivo comprimido y la DJ impresa no coincidirían. Emita la DJ nuevamente.";
        // A refusal shows exactly the one "modified in another window" message. A pass shows
        // nothing.
        QCOMPARE(escenario->dialogos.textos(), vigente ? QStringList() : QStringList { cambiada });
    }

    // A row written in the very transaction that stores the code (here by a trigger) is not in
    // the export: the checks do not take the database as exported, and see the change.
    void exportacionVigenteTrasUnaEscrituraAlGuardarElCodigo()
    {
        DeclaracionCompleta();
        // A temp trigger exists only on the connection that made it, here the program's own. It
        // fires when the export stores SEDJ_MD5, so the rename lands in that same transaction.
        InstalacionPrueba::ejecutar(
            "create temp trigger renombrar after update of SEDJ_MD5 on SEL_TB_UXA_CABDJ begin"
            " update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL='JUAN PEREZ'; end");
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(!archivo.codigo.isEmpty());
        // The rename did take place, so the database now differs from the exported bytes.
        QCOMPARE(Valor("select SPIN_RSOCIAL from SEL_TB_UXA_INS_PARTES").toString(), "JUAN PEREZ");

        QVERIFY(!ExportacionDJ::ExportacionVigente(Nro, archivo));
        QCOMPARE(escenario->dialogos.textos().size(), 1);
    }

    // The program's connection closed and opened again counts its writes from nothing: a change
    // made then is still caught when the new count reaches the one the export saw.
    void exportacionVigenteConLaConexionAbiertaDeNuevo()
    {
        DeclaracionCompleta();
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(Nro);
        QVERIFY(archivo.estado.conocido);
        // Closing and reopening the program's connection restarts SQLite's count of that
        // connection's changes at zero.
        deUXA::cerrar();
        QVERIFY(escenario->instalacion.conectar());
        sqlite3 *conexion = ManijaSQLite(InstalacionPrueba::bd());
        QVERIFY(conexion);
        // Updates of a single row that change nothing raise the count one by one, until it is one
        // below what the export recorded.
        while (sqlite3_total_changes64(conexion) < archivo.estado.cambios - 1)
            InstalacionPrueba::ejecutar(
                "update SEL_TB_PARAMETROS set SPRM_VALOR=SPRM_VALOR where rowid=1");
        // The real change brings the count exactly to the recorded value.
        InstalacionPrueba::ejecutar("update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL='JUAN PEREZ'");
        QCOMPARE(sqlite3_total_changes64(conexion), archivo.estado.cambios);
        // The count and data_version both match the export's record, so the check has to catch the
        // change by some other means than these two numbers.
        QCOMPARE(Valor("PRAGMA data_version").toLongLong(), archivo.estado.version);

        QVERIFY(!ExportacionDJ::ExportacionVigente(Nro, archivo));
        QCOMPARE(escenario->dialogos.textos().size(), 1);
    }

    // A second emission starts afresh: a testimony dropped since the first one leaves neither the
    // archive nor the testimony folder.
    void emitirDosVecesReemplazaElArchivo()
    {
        Cabecera();
        const QString pdf = testimonios.filePath("uno.pdf");
        QVERIFY(Escribir(pdf, "testimonio"));
        Escritura(1, 100, { { "SEDD_FNAME_TESTIMONIO", pdf } });
        QTemporaryDir destino;
        const QString guardado = destino.filePath("SUXA" + Nro + ".rar");
        escenario->dialogos.elegirArchivo(guardado);
        // The first emission packs the testimony and saves the archive at guardado.
        QVERIFY(!ExportacionDJ::EmitirDJ(Nro).isEmpty());

        // With the path set to NULL, the second emission has no testimony to pack.
        InstalacionPrueba::ejecutar("update SEL_TB_UXA_DETDJ set SEDD_FNAME_TESTIMONIO=NULL");
        escenario->dialogos.elegirArchivo(guardado);
        QVERIFY(!ExportacionDJ::EmitirDJ(Nro).isEmpty());
        QString prueba;
        QCOMPARE(MiembrosRar(guardado, &prueba), QStringList { "SUXA" + Nro + ".txt" });
        QCOMPARE(prueba, QString());
        QCOMPARE(MiembrosRar(escenario->carpetaDJ() + "/dj.rar", &prueba),
            QStringList { "SUXA" + Nro + ".txt" });
        // The earlier copy of uno's testimony must be gone from the testimonios folder, not only
        // from the archive.
        QCOMPARE(
            QDir(escenario->carpetaDJ() + "/testimonios").entryList(QDir::Files), QStringList());
    }

    // Packaging looks at every deed, also those the check leaves out.
    void testimonioQueFaltaDetiene()
    {
        Cabecera();
        Escritura(1, 100);
        // Deed 101 is in state "E", which the check skips, yet its missing file still stops
        // packaging.
        Escritura(2, 101,
            { { "SEDD_ESTADO", "E" },
                { "SEDD_FNAME_TESTIMONIO", testimonios.filePath("ido.pdf") } });
        QVERIFY(ExportacionDJ::EmitirDJ(Nro).isEmpty());
        // The message names deed 101 and the full path, and asks the user to complete the
        // declaration.
        QCOMPARE(escenario->dialogos.textos(),
            QStringList { "Error en la escritura Nº 101,  no existe el archivo del testimonio \n"
                + testimonios.filePath("ido.pdf")
                + "\n\nComplete la declaracion jurada e intente mas tarde." });
        QCOMPARE(escenario->dialogos.ultimo().titulo, TituloEmitir);
        QCOMPARE(escenario->dialogos.ultimo().icono, QMessageBox::Information);
        QVERIFY(escenario->dialogos.dialogosArchivo.isEmpty());
    }

    void cancelarElDialogoDetiene()
    {
        Cabecera();
        Escritura(1, 100);
        // An empty choice stands for cancelling the save dialog.
        escenario->dialogos.elegirArchivo(QString());
        QVERIFY(ExportacionDJ::EmitirDJ(Nro).isEmpty());
        QCOMPARE(escenario->dialogos.textos(),
            QStringList { "Error: Se canceló la emisión de la declaracion jurada" });
        QCOMPARE(escenario->dialogos.ultimo().titulo, TituloEmitir);
        QCOMPARE(escenario->dialogos.ultimo().icono, QMessageBox::Information);
        // What was made stays for the next attempt.
        QVERIFY(QFile::exists(escenario->carpetaDJ() + "/dj.rar"));
    }

    // The archiver's failure is shown and stops the chain before the save dialog.
    void fallaDelCompresorDetiene_data()
    {
        QTest::addColumn<QByteArray>("programa");
        QTest::addColumn<QString>("mensaje");
        // The fake rar prints to stderr and exits with 3. The message's %1 stands for the exported
        // file's path, and the text after it must end the dialog.
        QTest::newRow("termina con error")
            << QByteArray("#!/bin/sh\necho disco lleno >&2\nexit 3\n")
            << "El compresor no pudo agregar " + QString("%1")
                + " al archivo comprimido (código "
                  "3):\ndisco lleno";
        // With no rar at all, only the start of the message is checked.
        QTest::newRow("no está") << QByteArray() << "No se pudo ejecutar el compresor";
    }
    void fallaDelCompresorDetiene()
    {
        QFETCH(QByteArray, programa);
        QFETCH(QString, mensaje);
        Cabecera();
        const QString rar = escenario->instalacion.archivo("rar");
        // The installation's rar is removed, so the row decides what runs in its place.
        QVERIFY(QFile::remove(rar));
        if (!programa.isEmpty()) {
            QVERIFY(Escribir(rar, programa));
            // Read and execute rights for the owner are enough for the script to run as the
            // archiver.
            QVERIFY(QFile::setPermissions(rar, QFile::ReadOwner | QFile::ExeOwner));
        }
        QVERIFY(ExportacionDJ::EmitirDJ(Nro).isEmpty());
        QCOMPARE(escenario->dialogos.mensajes.size(), 1);
        // The start is compared on 40 characters: the 29 of "El compresor no pudo agregar " plus
        // the first 11 of the path.
        QVERIFY2(
            escenario->dialogos.ultimo().texto.startsWith(
                mensaje.contains("%1") ? mensaje.arg(escenario->archivoDJ()).left(40) : mensaje),
            qPrintable(escenario->dialogos.ultimo().texto));
        // The end is compared on what follows %1: " al archivo comprimido (código 3):\ndisco
        // lleno". For the row with no %1, the empty suffix always matches.
        QVERIFY2(escenario->dialogos.ultimo().texto.endsWith(
                     mensaje.contains("%1") ? mensaje.mid(mensaje.indexOf("%1") + 2) : QString()),
            qPrintable(escenario->dialogos.ultimo().texto));
        QCOMPARE(escenario->dialogos.ultimo().titulo, TituloEmitir);
        // The chain stops before the save dialog.
        QVERIFY(escenario->dialogos.dialogosArchivo.isEmpty());
    }

private:
    // The earlier export stands as it was: its file byte for byte, nothing beside it in the
    // folder (no temporary file either) and its code stored with the declaration.
    void ExportacionAnteriorIntacta(
        const ExportacionDJ::ArchivoDJ &anterior, const QByteArray &bytes)
    {
        QCOMPARE(Leer(anterior.ruta), bytes);
        // Hidden files are listed, so a hidden temporary file or a set-aside earlier file would
        // fail the comparison.
        QCOMPARE(QDir(escenario->carpetaDJ()).entryList(QDir::Files | QDir::Hidden),
            QStringList { "SUXA" + Nro + ".txt" });
        QCOMPARE(
            Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { Nro }).toString(),
            anterior.codigo);
    }

    std::unique_ptr<Escenario> escenario;
    // The directory lives as long as the test object, so files written by earlier tests remain in
    // it.
    QTemporaryDir testimonios;
};

// QtTest's entry point runs the private slots in declaration order, with init before each test and
// cleanup after it.
QTEST_MAIN(tst_ExportacionDJ)
#include "tst_ExportacionDJ.moc"
