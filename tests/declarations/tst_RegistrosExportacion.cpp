// The records of the export file built from plain rows: the widths, the fill and the forms of
// every field, and the values that have no form in the file.

#include "RegistrosExportacion.h"
#include "Windows1252.h"
#include "clsLocaleInfo.h"

#include <QLocale>
#include <QTest>

using namespace RegistrosExportacion;

namespace {

using Constructor = Registro (*)(const Fila &);

// Returns the record builder for one of the eight keys the data rows use. An unknown key makes
// QHash::value return a null pointer, so every row's tipo must be one of these keys.
Constructor ConstructorDe(const QString &tipo)
{
    // The table is static, so it is built once on the first call and shared by every later row.
    // The key "valor" stands for ValorContractual.
    static const QHash<QString, Constructor> tipos { { "cabecera", Cabecera },
        { "escritura", Escritura }, { "participante", Participante }, { "inmueble", Inmueble },
        { "operacion", Operacion }, { "rol", Rol }, { "valor", ValorContractual },
        { "testimonio", Testimonio } };
    return tipos.value(tipo);
}

// The field at `posicion` (1 = the first character, as the file's layout counts).
QString Campo(const QString &registro, int posicion, int ancho)
{
    // Shifts to QString's zero-based index: position 2 with width 3 reads indexes 1 to 3. A field
    // that runs past the end comes back shorter, so the comparison fails and nothing crashes.
    return registro.mid(posicion - 1, ancho);
}

} // namespace

// Each slot ending in _data fills a table, and QTest runs the slot of the same name once per row
// with that row's values.
class tst_RegistrosExportacion : public QObject
{
    Q_OBJECT

private slots:
    // A row whose every column is Null still gives a record of the full width, so no line of
    // the file shifts: zeros for numbers and amounts, blanks for texts.
    void longitudConColumnasNulas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<QString>("comienzo");
        // Each comienzo starts with a digit that differs per type, 1 to 8 in the order of these
        // rows, and is followed by the zeros the empty numeric fields give.
        QTest::newRow("cabecera") << "cabecera" << 443 << "10000000000000000000000000";
        QTest::newRow("escritura") << "escritura" << 161 << "2000";
        QTest::newRow("participante") << "participante" << 207 << "30000000000000";
        QTest::newRow("inmueble: un cero por el tipo de ubicación")
            << "inmueble" << 325 << "4000000";
        QTest::newRow("operación") << "operacion" << 218 << "5000000";
        QTest::newRow("rol") << "rol" << 47 << "6000000";
        QTest::newRow("valor contractual") << "valor" << 53 << "7000000";
        // The empty testimony leaves nothing between the leading digits and the fixed suffix, so
        // the suffix begins at the fifth character.
        QTest::newRow("testimonio") << "testimonio" << 98 << "8000<_d59fb4af";
    }
    void longitudConColumnasNulas()
    {
        QFETCH(QString, tipo);
        QFETCH(int, longitud);
        QFETCH(QString, comienzo);
        // An empty Fila stands for a row whose every column is Null.
        const Registro r = ConstructorDe(tipo)(Fila {});
        // The ternary keeps the message from reading error when there is none.
        QVERIFY2(!r.error, qPrintable(r.error ? r.error->campo + " " + r.error->motivo : ""));
        QCOMPARE(r.texto.size(), longitud);
        QVERIFY2(r.texto.startsWith(comienzo), qPrintable(r.texto));
    }

    // Each field where the layout puts it, in the form its rule gives.
    void campos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariantHash>("fila");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("esperado");

        // Numbers are right-aligned and filled with zeros: 5 in a three-digit field gives "005".
        QTest::newRow("renglón 5 en tres cifras")
            << "escritura" << QVariantHash { { "SEDD_ID", 5 } } << 2 << "005";
        QTest::newRow("participante 7 en diez cifras")
            << "participante" << QVariantHash { { "SPIN_ID", 7 } } << 5 << "0000000007";
        QTest::newRow("participante 7 en tres cifras en el rol")
            << "rol" << QVariantHash { { "SPIN_ID", 7 } } << 8 << "007";
        // Amounts go in whole cents: 1234.5 becomes 123450, filled to twelve digits.
        QTest::newRow("importe en centavos")
            << "cabecera" << QVariantHash { { "SEDJ_TOTAL_RETENIDO", 1234.5 } } << 363
            << "000000123450";
        // 0.125 is exact in binary, so this is a true half cent: 12.5 cents rounds up to 13.
        QTest::newRow("medio centavo se redondea hacia arriba")
            << "escritura" << QVariantHash { { "SEDD_TOTAL_IMPUESTO", 0.125 } } << 77
            << "000000000013";
        // 1.5 × 10000 = 15000, which fills six digits as "015000".
        QTest::newRow("alícuota por diez mil")
            << "operacion" << QVariantHash { { "SINS_ALICUOTA", 1.5 } } << 69 << "015000";
        QTest::newRow("módulos sin escala")
            << "operacion" << QVariantHash { { "SINS_MODULOS", 3 } } << 75 << "0000000003";
        // 10.5 × 100 = 1050, exactly the four digits of the field.
        QTest::newRow("IVA por cien")
            << "valor" << QVariantHash { { "SVCI_PORC_IVA", 10.5 } } << 38 << "1050";
        // 3.1416 × 10000 = 31416, filled to twelve digits.
        QTest::newRow("tipo de cambio por diez mil")
            << "valor" << QVariantHash { { "SVCI_VALORCAMBIO", 3.1416 } } << 26 << "000000031416";
        // The same value 50 is written as is here and scaled by 100 in the operation's record, so
        // each record's own rule decides the scale.
        QTest::newRow("exención del participante sin escala")
            << "participante" << QVariantHash { { "SPIN_PORCEXENTO", 50 } } << 154 << "0000000050";
        QTest::newRow("exención de la operación por cien")
            << "operacion" << QVariantHash { { "SINS_PORC_EXENTO", 50 } } << 85 << "000000005000";
        // A Null resolution and an empty one both give the same fixed form, while a stored one is
        // copied as it stands.
        QTest::newRow("resolución nula") << "cabecera" << QVariantHash {} << 425 << "0000/00";
        QTest::newRow("resolución vacía")
            << "cabecera" << QVariantHash { { "SEDJ_ACRED_RESOLUCION", "" } } << 425 << "0000/00";
        QTest::newRow("resolución guardada")
            << "cabecera" << QVariantHash { { "SEDJ_ACRED_RESOLUCION", "0012/07" } } << 425
            << "0012/07";
        QTest::newRow("estado sin movimientos")
            << "cabecera" << QVariantHash { { "SEDJ_ESTADO", 1 } } << 15 << "1";
        // Seventy characters are cut to fifty. Reading 57 characters from 375 also shows that the
        // resolution starts at 425, right after the fifty.
        QTest::newRow("observaciones de la DJ cortadas a 50")
            << "cabecera"
            << QVariantHash { { "SEDJ_OBSERVACIONES", QString(20, 'x') + QString(50, 'y') } } << 375
            << QString(20, 'x') + QString(30, 'y') + "0000/00";
        // Texts are filled with blanks on the right to fifty characters, and their own leading and
        // trailing blanks are kept: 6 + 44.
        QTest::newRow("texto guardado con sus blancos")
            << "cabecera" << QVariantHash { { "SEDJ_TITULAR_NOMBRE", " PEÑA " } } << 27
            << " PEÑA " + QString(44, ' ');
        // The folio is trimmed before filling, so "  12 " becomes "12" plus eight blanks.
        QTest::newRow("folio sin blancos alrededor")
            << "escritura" << QVariantHash { { "SEDD_FOLIO", "  12 " } } << 15 << "12        ";
        // With S the reason code is written as 00 and its description as fifty blanks, whatever
        // the row holds.
        QTest::newRow("escritura alcanzada sin motivo aunque tenga uno")
            << "escritura"
            << QVariantHash { { "SEDD_ALCANZADO", "S" }, { "SNAD_ID", 3 },
                   { "NOA_DESC", "Exención" } }
            << 90 << "S00" + QString(50, ' ');
        // With N the code 3 becomes "03", and the description is trimmed to its 8 characters and
        // filled with 42 blanks.
        QTest::newRow("escritura no alcanzada con su motivo")
            << "escritura"
            << QVariantHash { { "SEDD_ALCANZADO", "N" }, { "SNAD_ID", 3 },
                   { "NOA_DESC", " Exención " } }
            << 90 << "N03Exención" + QString(42, ' ');
        // A Null voucher number is written as nineteen zeros, and a stored one is copied as is.
        QTest::newRow("sin comprobante, diecinueve ceros")
            << "escritura" << QVariantHash {} << 143 << QString(19, '0');
        QTest::newRow("con comprobante, el mayor")
            << "escritura" << QVariantHash { { "MAX_SCRT_NRO", "0001-00000012345678" } } << 143
            << "0001-00000012345678";
        // The flag -1 gives S and 0 gives N.
        QTest::newRow("CUIT en trámite")
            << "participante" << QVariantHash { { "SPIN_CUIT_EN_TRAMITE", -1 } } << 39 << "S";
        QTest::newRow("CUIT no en trámite")
            << "participante" << QVariantHash { { "SPIN_CUIT_EN_TRAMITE", 0 } } << 39 << "N";
        // The check reads 100 characters, so it also shows that the Null texts after the name come
        // out as blanks.
        QTest::newRow("razón social larga cortada a 50")
            << "participante" << QVariantHash { { "SPIN_RSOCIAL", QString(60, 'R') } } << 40
            << QString(50, 'R') + QString(50, ' ');
        // The country code is filled with zeros to eleven digits.
        QTest::newRow("país 54") << "participante" << QVariantHash { { "CPAI_CODIGO", "54" } }
                                 << 195 << "00000000054";
        // Thirteen characters from 195 reach the record's last character (207), so the Null
        // country and the field after it are all zeros.
        QTest::newRow("país nulo") << "participante" << QVariantHash {} << 195 << "0000000000000";
        // The location type is written with its own digits, here two, and the section follows
        // right after them, filled with blanks.
        QTest::newRow("tipo de ubicación con sus cifras")
            << "inmueble" << QVariantHash { { "GTUB_ID", 12 }, { "SEII_NCAT_SECCION", "A" } } << 215
            << "12A" + QString(19, ' ');
        // The twenty-character street is cut to the ten the field takes, and the next ten
        // characters are blank.
        QTest::newRow("calle cortada a su campo")
            << "inmueble" << QVariantHash { { "SEII_UBIC_CALLE", "AV. SAN MARTIN OESTE" } } << 120
            << "AV. SAN MA" + QString(10, ' ');
        QTest::newRow("obligación accesoria porcentual")
            << "operacion" << QVariantHash { { "SINS_OBLIG_ACCESORIA_FOP", "P" } } << 39 << "P00";
        // An empty text keeps its one-character field as a blank, so the "00" after it does not
        // move.
        QTest::newRow("obligación accesoria vacía")
            << "operacion" << QVariantHash { { "SINS_OBLIG_ACCESORIA_FOP", "" } } << 39 << " 00";
        QTest::newRow("hipoteca nula") << "operacion" << QVariantHash {} << 133 << QString(12, '0');
        // A Null law leaves its twenty characters blank, and the next twelve characters are zeros.
        QTest::newRow("ley de exención nula")
            << "operacion" << QVariantHash {} << 187 << QString(20, ' ') + QString(12, '0');
        // A law id is written after a fixed label and filled with blanks to twenty characters.
        QTest::newRow("ley de exención 123")
            << "operacion" << QVariantHash { { "SLEX_ID", 123 } } << 187 << "LEY EXENCION:123    ";
        // The CR LF inside the testimony is copied unchanged, and the fixed suffix follows the
        // text directly.
        QTest::newRow("testimonio con sus saltos de línea")
            << "testimonio" << QVariantHash { { "SEDD_ID", 2 }, { "SEDJ_TESTIMONIO", "a\r\nb" } }
            << 52 << "a\r\nb<_d59fb4af70161c458a82b02558160ca6_tag_fin_tes>";
    }
    void campos()
    {
        QFETCH(QString, tipo);
        QFETCH(QVariantHash, fila);
        QFETCH(int, posicion);
        QFETCH(QString, esperado);
        const Registro r = ConstructorDe(tipo)(fila);
        QVERIFY2(!r.error, qPrintable(r.error ? r.error->campo + " " + r.error->motivo : ""));
        // Only the expected value's width is read, so a row checks just its field and, where the
        // expectation is longer, the fields that follow it.
        QCOMPARE(Campo(r.texto, posicion, esperado.size()), esperado);
    }

    // A contractual value's record is the same whatever the user's separators and the
    // program's locale: amounts in whole cents, the rate and the VAT scaled, no separator.
    void valorSinDependerDelLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        // Spanish (Argentina) and German write the decimal point as a comma, and C writes it as a
        // dot, so a separator from any of them would show in the record.
        QTest::newRow("es_AR") << QLocale(QLocale::Spanish, QLocale::Argentina);
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    }
    void valorSinDependerDelLocale()
    {
        QFETCH(QLocale, locale);
        const clsLocaleInfo::FuenteFija region(locale);
        // The previous default is kept before the change and put back before the checks, so a
        // failing QVERIFY, which returns at once, cannot leave the changed locale set for the
        // tests that follow.
        const QLocale antes;
        QLocale::setDefault(locale);
        const Registro r = ValorContractual({ { "SEDD_ID", 1 }, { "SEDO_ID", 2 }, { "SVCI_ID", 3 },
            { "SVCI_VALOR_CONTRACTUAL", 1234567.89 }, { "GMON_ID", "DOL" },
            { "SVCI_VALORCAMBIO", 3.1416 }, { "SVCI_PORC_IVA", 10.5 },
            { "SVCI_TOTAL", 1234567.89 } });
        QLocale::setDefault(antes);
        QVERIFY(!r.error);
        // mid(1) skips the leading digit. Then come the ids 001 002 003, 1234567.89 as
        // 000123456789 cents, DOL, 3.1416 × 10000 as 000000031416, 10.5 × 100 as 1050, and the
        // total in cents again.
        QCOMPARE(
            r.texto.mid(1), QStringLiteral("001002003000123456789DOL0000000314161050000123456789"));
    }

    // The four operation columns the editor leaves Null in normal use keep the record's width.
    void operacionConColumnasNulasDelEditor()
    {
        // Only these six columns are set; every other operation column is left out of the row,
        // which makes it Null.
        const Registro r = Operacion({ { "SEDD_ID", 1 }, { "SEDO_ID", 1 }, { "SSUB_ID", 4183005 },
            { "SINS_BASEIMPONIBLE", 1000 }, { "SINS_MONTO_FINAL", 10 }, { "SINS_OBS", "X" } });
        QVERIFY(!r.error);
        QCOMPARE(r.texto.size(), 218);
        // From 57, 1000 gives 100000 cents in twelve digits. The sixteen zeros from 69 are the
        // Null rate (six digits) and the Null modules (ten digits). From 145, 10 gives 1000 cents
        // followed by the remark "X".
        QCOMPARE(Campo(r.texto, 27, 12), QString(12, '0'));
        QCOMPARE(Campo(r.texto, 40, 2), QStringLiteral("00"));
        QCOMPARE(Campo(r.texto, 57, 12), QStringLiteral("000000100000"));
        QCOMPARE(Campo(r.texto, 69, 16), QString(16, '0'));
        QCOMPARE(Campo(r.texto, 145, 13), QStringLiteral("000000001000X"));
    }

    // A value that has no form in its field stops the record, naming it and the field.
    void rechazos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariantHash>("fila");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("motivo");
        // registro is the record's printed name, which can differ from the builder key:
        // "operacion" reports "operación".
        QTest::newRow("importe negativo")
            << "escritura" << QVariantHash { { "SEDD_TOTAL_IMPUESTO", -0.5 } } << "escritura"
            << "SEDD_TOTAL_IMPUESTO"
            << "es negativo";
        QTest::newRow("renglón de cuatro cifras")
            << "rol" << QVariantHash { { "SEDD_ID", 1000 } } << "rol"
            << "SEDD_ID"
            << "más de 3 cifras";
        // 1e10 is 1e12 cents, thirteen digits, one more than the field takes.
        QTest::newRow("importe de trece cifras")
            << "cabecera" << QVariantHash { { "SEDJ_ACRED_MONTO", 10000000000.0 } } << "cabecera"
            << "SEDJ_ACRED_MONTO"
            << "más de 12 cifras";
        // 100 × 10000 = 1000000, seven digits for a six-digit field.
        QTest::newRow("alícuota que no entra")
            << "operacion" << QVariantHash { { "SINS_ALICUOTA", 100.0 } } << "operación"
            << "SINS_ALICUOTA"
            << "más de 6 cifras";
        QTest::newRow("número que no es número")
            << "participante" << QVariantHash { { "GLOC_ID", "X1" } } << "participante"
            << "GLOC_ID"
            << "no es un número";
        // Ω has no byte in the Windows code page, and the reason names its code point.
        QTest::newRow("letra sin byte en el nombre")
            << "participante" << QVariantHash { { "SPIN_RSOCIAL", "ΩMEGA SA" } } << "participante"
            << "SPIN_RSOCIAL"
            << "U+03A9";
        QTest::newRow("carácter sin byte en el testimonio")
            << "testimonio" << QVariantHash { { "SEDJ_TESTIMONIO", "visto ✓" } } << "testimonio"
            << "SEDJ_TESTIMONIO"
            << "U+2713";
        QTest::newRow("tipo de ubicación negativo")
            << "inmueble" << QVariantHash { { "GTUB_ID", -1 } } << "inmueble"
            << "GTUB_ID"
            << "es negativo";
    }
    void rechazos()
    {
        QFETCH(QString, tipo);
        QFETCH(QVariantHash, fila);
        QFETCH(QString, registro);
        QFETCH(QString, campo);
        QFETCH(QString, motivo);
        const Registro r = ConstructorDe(tipo)(fila);
        QVERIFY(r.error);
        QCOMPARE(r.error->registro, registro);
        QCOMPARE(r.error->campo, campo);
        QVERIFY2(r.error->motivo.contains(motivo), qPrintable(r.error->motivo));
        // A rejected record carries no text, so no partial line can reach the file.
        QVERIFY(r.texto.isEmpty());
    }

    // The file's bytes: the Windows code page, where the euro is 80 and not its low byte.
    void bytesWindows1252_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "AB 1" << QByteArray("AB 1");
        // The literal is split so that a hex escape does not absorb the hex letter after it:
        // "\xD1a" would read as a single escape.
        QTest::newRow("eñe y grado") << "Ñañoº"
                                     << QByteArray("\xD1"
                                                   "a\xF1"
                                                   "o\xBA");
        QTest::newRow("euro") << "€" << QByteArray("\x80");
        // The curly quotes also have their own bytes in the code page, 93 and 94.
        QTest::newRow("comillas tipográficas") << "“x”" << QByteArray("\x93x\x94");
    }
    void bytesWindows1252()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        // Codificar gives an optional value that is empty when any character cannot be encoded.
        // Here it must be set, and PrimerNoRepresentable must find no such character.
        const auto codificado = Windows1252::Codificar(texto);
        QVERIFY(codificado);
        QCOMPARE(*codificado, bytes);
        QVERIFY(!Windows1252::PrimerNoRepresentable(texto));
    }

    void caracteresSinByte()
    {
        // The result is the index of the first character without a byte: Ω is at 2.
        QCOMPARE(Windows1252::PrimerNoRepresentable(u"abΩ"), std::optional<qsizetype>(2));
        QVERIFY(!Windows1252::Codificar(u"abΩ"));
        QVERIFY(!Windows1252::Representable(QChar(0x2713)));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application, since these records need no
// widgets.
QTEST_GUILESS_MAIN(tst_RegistrosExportacion)
#include "tst_RegistrosExportacion.moc"
