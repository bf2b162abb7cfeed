// The declaration list's "emitir": the chain run on the selected declaration, from the
// toolbar of the window the menu opens.

#include "BloqueoDJ.h"
#include "DJPrueba.h"
#include "ProgramaDJ.h"
#include "Ventanas.h"
#include "frmReportes.h"

#include <QTemporaryDir>

namespace {

bool Escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size();
}

// The installation's archiver, and a declaration with one deed whose testimony, `fuente`, is
// written now.
void DeclaracionConTestimonio(ProgramaDJ &programa, const QString &fuente)
{
    const QString rar = programa.instalacion.archivo("rar");
    QVERIFY(QFile::copy(InstalacionPrueba::rar(), rar));
    QVERIFY(QFile::setPermissions(rar, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(Escribir(fuente, "testimonio"));
    DJPrueba::Cabecera();
    DJPrueba::Escritura(1, 100, { { "SEDD_FNAME_TESTIMONIO", fuente } });
}

} // namespace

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

    // The declaration is being issued in another window (or copy) of the program: Alt+E in the
    // list tells so at once, and nothing is written, stored or removed for it; once that issue
    // ends, the same keys issue it. Issuing another declaration meanwhile is not held up.
    void otraVentanaLaEstaEmitiendo()
    {
        ProgramaDJ programa;
        const QString fuente = programa.instalacion.archivo("fuente.pdf");
        DeclaracionConTestimonio(programa, fuente);
        const QString otra = QStringLiteral("20123456786260700");
        DJPrueba::Cabecera({ { "SEDJ_MES", 7 } }, otra);
        QTemporaryDir destino;

        frmDJ_buscar *lista = programa.abrirLista();
        QVERIFY(lista);
        auto *grilla = Control<QTableView>(lista, "flx");
        const int fila = ColumnaLista(lista, 0).indexOf(DJPrueba::Nro);
        SeleccionarFila(lista, fila);
        grilla->setFocus();
        const QString datos = programa.instalacion.archivo("data");
        {
            BloqueoDJ otraVentana;
            QVERIFY(otraVentana.tomar(DJPrueba::Nro));
            QVERIFY(otraVentana.tomado());
            QTest::keyClick(grilla, Qt::Key_E, Qt::AltModifier);
            QCOMPARE(programa.dialogos.textos(),
                QStringList { "La DJ " + DJPrueba::Nro
                    + " se está emitiendo en otra ventana o en otra copia del programa. Emítala "
                      "cuando esa emisión termine: esta emisión no modificó nada." });
            QCOMPARE(programa.dialogos.ultimo().titulo, "Emitir DJ " + DJPrueba::Nro);
            QVERIFY(!QFileInfo::exists(datos + "/" + DJPrueba::Nro));
            QVERIFY(DJPrueba::Valor(
                "select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { DJPrueba::Nro })
                        .isNull());
            QVERIFY(!Ventanas::Abierta<frmReportes>());

            programa.dialogos.mensajes.clear();
            programa.dialogos.elegirArchivo(destino.filePath("x.rar"));
            SeleccionarFila(lista, ColumnaLista(lista, 0).indexOf(otra));
            QTest::keyClick(grilla, Qt::Key_E, Qt::AltModifier);
            QCOMPARE(programa.dialogos.textos(), QStringList());
            QVERIFY(QFileInfo::exists(destino.filePath("SUXA" + otra + ".rar")));
            frmReportes *visor = Ventanas::Abierta<frmReportes>();
            QVERIFY(visor);
            QVERIFY(Ventanas::Cerrar(visor));
        }

        programa.dialogos.elegirArchivo(destino.filePath("x.rar"));
        SeleccionarFila(lista, ColumnaLista(lista, 0).indexOf(DJPrueba::Nro));
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(programa.dialogos.textos(), QStringList());
        QVERIFY(QFileInfo::exists(destino.filePath("SUXA" + DJPrueba::Nro + ".rar")));
        frmReportes *visor = Ventanas::Abierta<frmReportes>();
        QVERIFY(visor);
        QVERIFY(Ventanas::Cerrar(visor));
    }

    // Something planted where issuing leaves the testimony copies: a link in the testimony
    // folder's place, to a folder of someone else's with a read-only file, or a link inside the
    // folder to such a file. Issuing never reaches through them: the link goes as a name, the
    // declaration gets a folder of its own, and the other folder and its file stay as they were.
    void enlacesEnLosTestimonios_data()
    {
        QTest::addColumn<bool>("carpetaEnlazada"); // or else a link inside the folder
        QTest::newRow("testimonios es un enlace a otra carpeta") << true;
        QTest::newRow("un enlace dentro de testimonios") << false;
    }
    void enlacesEnLosTestimonios()
    {
        QFETCH(bool, carpetaEnlazada);
        ProgramaDJ programa;
        QTemporaryDir fuentes;
        DeclaracionConTestimonio(programa, fuentes.filePath("testimonio.pdf"));
        if (QTest::currentTestFailed())
            return;

        QTemporaryDir ajena;
        const QString delUsuario = ajena.filePath("del usuario.pdf");
        QVERIFY(Escribir(delUsuario, "del usuario"));
        QVERIFY(QFile::setPermissions(
            delUsuario, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QFile::Permissions permisos = QFile::permissions(delUsuario);
        const QString testimonios
            = programa.instalacion.archivo("data/" + DJPrueba::Nro) + "/testimonios";
        if (carpetaEnlazada) {
            QVERIFY(QDir().mkpath(QFileInfo(testimonios).path()));
            QVERIFY(QFile::link(ajena.path(), testimonios));
        } else {
            QVERIFY(QDir().mkpath(testimonios));
            QVERIFY(QFile::link(delUsuario, testimonios + "/enlace.pdf"));
        }
        QTemporaryDir destino;
        programa.dialogos.elegirArchivo(destino.filePath("SUXA" + DJPrueba::Nro + ".rar"));

        frmDJ_buscar *lista = programa.abrirLista();
        QVERIFY(lista);
        SeleccionarFila(lista, 0);
        Accion(lista, "emitir")->trigger();

        QCOMPARE(programa.dialogos.textos(), QStringList());
        QCOMPARE(
            QDir(ajena.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "del usuario.pdf" });
        QCOMPARE(QFile::permissions(delUsuario), permisos);
        QCOMPARE(DJPrueba::Leer(delUsuario), QByteArray("del usuario"));
        QVERIFY(!QFileInfo(testimonios).isSymLink());
        QCOMPARE(
            QDir(testimonios)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList { DJPrueba::Nro + "-0001.pdf" });
        if (frmReportes *visor = Ventanas::Abierta<frmReportes>())
            QVERIFY(Ventanas::Cerrar(visor));
    }

    // The office moved data/ to another disk and left a link in its place: issuing works there,
    // as it does anywhere. A link in the place of the declaration's folder is refused before
    // anything is written: the message names it as a link, and the folder it points to, holding
    // a file of the export's name, stays as it was.
    void enlacesEnLosDatos_data()
    {
        QTest::addColumn<bool>("datosEnlazados"); // or else the declaration's folder
        QTest::newRow("data es un enlace a otro disco") << true;
        QTest::newRow("la carpeta de la declaración es un enlace") << false;
    }
    void enlacesEnLosDatos()
    {
        QFETCH(bool, datosEnlazados);
        ProgramaDJ programa;
        QTemporaryDir fuentes;
        DeclaracionConTestimonio(programa, fuentes.filePath("testimonio.pdf"));
        if (QTest::currentTestFailed())
            return;

        const QString nro = DJPrueba::Nro;
        const QString datos = programa.instalacion.archivo("data");
        const QString carpetaDJ = datos + "/" + nro;
        QTemporaryDir otroDisco;
        const QString ajeno = otroDisco.filePath("SUXA" + nro + ".txt");
        QDir(datos).removeRecursively();
        if (datosEnlazados) {
            QVERIFY(QFile::link(otroDisco.path(), datos));
        } else {
            QVERIFY(QDir().mkpath(datos));
            QVERIFY(QFile::link(otroDisco.path(), carpetaDJ));
            QVERIFY(Escribir(ajeno, "del usuario"));
        }
        QTemporaryDir destino;
        const QString guardado = destino.filePath("SUXA" + nro + ".rar");
        programa.dialogos.elegirArchivo(guardado);

        frmDJ_buscar *lista = programa.abrirLista();
        QVERIFY(lista);
        SeleccionarFila(lista, 0);
        Accion(lista, "emitir")->trigger();

        frmReportes *visor = Ventanas::Abierta<frmReportes>();
        if (visor)
            QVERIFY(Ventanas::Cerrar(visor));
        const QStringList textos = programa.dialogos.textos();
        if (datosEnlazados) {
            QCOMPARE(textos, QStringList());
            QVERIFY(visor);
            const QString enElOtro = otroDisco.filePath(nro);
            QCOMPARE(QDir(enElOtro).entryList(
                         QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                (QStringList { "SUXA" + nro + ".txt", "dj.rar", "testimonios" }));
            QCOMPARE(DJPrueba::Leer(enElOtro + "/dj.rar"), DJPrueba::Leer(guardado));
            QCOMPARE(DJPrueba::Leer(enElOtro + "/testimonios/" + nro + "-0001.pdf"),
                QByteArray("testimonio"));
            return;
        }
        QVERIFY(!textos.isEmpty());
        QCOMPARE(textos.first(),
            "No se puede usar la carpeta " + carpetaDJ
                + ": es un enlace simbólico, y el programa no escribe ni borra a través de "
                  "enlaces en esa carpeta. Quite el enlace e intente nuevamente.");
        QVERIFY(!visor);
        QVERIFY(QFileInfo(carpetaDJ).isSymLink());
        QCOMPARE(QDir(otroDisco.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "SUXA" + nro + ".txt" });
        QCOMPARE(DJPrueba::Leer(ajeno), QByteArray("del usuario"));
        QVERIFY(!QFile::exists(guardado));
        QVERIFY(DJPrueba::Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ").isNull());
    }

    // An issue killed while it saved left the archive it had replaced kept aside, hidden, in the
    // chosen folder: the next issue saved there removes it, and nothing else of the folder.
    void restosEnLaCarpetaElegida()
    {
        ProgramaDJ programa;
        QTemporaryDir fuentes;
        DeclaracionConTestimonio(programa, fuentes.filePath("testimonio.pdf"));
        if (QTest::currentTestFailed())
            return;
        const QString nro = DJPrueba::Nro;
        QTemporaryDir destino;
        const QString resto = ".SUXA" + nro + ".rar.anterior.999999.1.abc123";
        QVERIFY(Escribir(destino.filePath(resto), "emisión anterior"));
        QVERIFY(Escribir(destino.filePath(".SUXA" + nro + ".rar.del usuario"), "del usuario"));
        programa.dialogos.elegirArchivo(destino.filePath("SUXA" + nro + ".rar"));

        frmDJ_buscar *lista = programa.abrirLista();
        QVERIFY(lista);
        SeleccionarFila(lista, 0);
        Accion(lista, "emitir")->trigger();
        if (frmReportes *visor = Ventanas::Abierta<frmReportes>())
            QVERIFY(Ventanas::Cerrar(visor));

        QCOMPARE(programa.dialogos.textos(), QStringList());
        QCOMPARE(QDir(destino.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList { ".SUXA" + nro + ".rar.del usuario", "SUXA" + nro + ".rar" }));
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
