// The declaration list's "emitir": the chain run on the selected declaration, from the
// toolbar of the window the menu opens.

#include "DJPrueba.h"
#include "ProgramaDJ.h"
#include "Ventanas.h"
#include "frmReportes.h"

#include <QTemporaryDir>

class tst_emitirDJ : public QObject
{
    Q_OBJECT

private slots:
    void emitirDesdeLaLista_data()
    {
        QTest::addColumn<bool>("cancelar");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("guarda el archivo comprimido") << false << QStringList {};
        QTest::newRow("cancela el diálogo")
            << true << QStringList { "Error: Se canceló la emisión de la declaracion jurada" };
    }
    void emitirDesdeLaLista()
    {
        QFETCH(bool, cancelar);
        QFETCH(QStringList, mensajes);
        ProgramaDJ programa;
        const QString rar = programa.instalacion.archivo("rar");
        QVERIFY(QFile::copy(InstalacionPrueba::rar(), rar));
        QVERIFY(QFile::setPermissions(rar, QFile::ReadOwner | QFile::ExeOwner));
        DJPrueba::Cabecera();
        DJPrueba::Escritura(1, 100);
        QTemporaryDir destino;
        programa.dialogos.elegirArchivo(cancelar ? QString() : destino.filePath("x.rar"));

        frmDJ_buscar *lista = programa.abrirLista();
        QVERIFY(lista);
        SeleccionarFila(lista, 0);
        Accion(lista, "emitir")->trigger();

        QCOMPARE(programa.dialogos.textos(), mensajes);
        if (cancelar)
            QCOMPARE(programa.dialogos.ultimo().titulo, "Emitir DJ " + DJPrueba::Nro);
        QCOMPARE(QFile::exists(destino.filePath("SUXA" + DJPrueba::Nro + ".rar")), !cancelar);
        // The file and its code are there either way: only the save was given up.
        QCOMPARE(DJPrueba::Valor("select length(SEDJ_MD5) from SEL_TB_UXA_CABDJ").toInt(), 32);
        // The chain ends with the printed declaration, once the archive is saved.
        frmReportes *visor = Ventanas::Abierta<frmReportes>();
        QCOMPARE(visor != nullptr, !cancelar);
        if (visor) {
            QVERIFY(visor->isVisible() && visor->Reporte());
            QVERIFY(Ventanas::Cerrar(visor));
        }
    }

    void emitirSinDeclaracionesNoHaceNada()
    {
        ProgramaDJ programa;
        frmDJ_buscar *lista = programa.abrirLista();
        QVERIFY(lista);
        Accion(lista, "emitir")->trigger();
        QCOMPARE(programa.dialogos.textos(), QStringList());
        QVERIFY(programa.dialogos.dialogosArchivo.isEmpty());
    }
};

QTEST_MAIN(tst_emitirDJ)
#include "tst_emitirDJ.moc"
