// Another copy of the program over a test's installation, issuing one declaration as the
// declaration list's "emitir" does (export file, then archive), driven by the test through its
// standard input and output:
//   copiaEmision CARPETA NRO [--esperar-bd] [--emitir]
// It opens the installation's database as the program does, writes "CONECTADA" and waits for a
// line before it starts. It holds the declaration as an issue does (BloqueoDJ). With --emitir it
// runs the whole chain of "emitir" (completeness check and printed declaration included), else the
// export file and EntregarDJ. Its save dialog writes "GUARDAR" and answers the path of the next
// line read (an empty one cancels); each message is written as "MENSAJE " and its text on one line.
// At the end it writes "CODIGO " and the integrity code, and ends with 0 when the archive was saved
// and the declaration would be printed with that code. With --esperar-bd it waits up to a minute
// for a database another program holds.

#include "Arranque.h"
#include "BloqueoDJ.h"
#include "CarpetaPrograma.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "ExportacionDJ.h"
#include "deUXA.h"

#include <QApplication>

#include <iostream>
#include <string>

namespace {

void Escribir(const QString &linea)
{
    std::cout << linea.toStdString() << std::endl;
}

QString LeerLinea()
{
    std::string linea;
    std::getline(std::cin, linea);
    return QString::fromStdString(linea);
}

class DialogosPorConsola : public Dialogos::Proveedor
{
public:
    QMessageBox::StandardButton mostrar(QWidget *, const Dialogos::Mensaje &mensaje) override
    {
        Escribir(QStringLiteral("MENSAJE ") + QString(mensaje.texto).replace(u'\n', u' '));
        return QMessageBox::Ok;
    }
    QString abrirArchivo(QWidget *, const Dialogos::DialogoArchivo &) override { return QString(); }
    QString guardarArchivo(QWidget *, const Dialogos::DialogoArchivo &) override
    {
        Escribir(QStringLiteral("GUARDAR"));
        return LeerLinea();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() < 3)
        return 2;
    DialogosPorConsola dialogos;
    Dialogos::instalar(&dialogos);
    CarpetaPrograma::Fijar(argumentos.at(1));
    if (!Conectar())
        return 2;
    if (argumentos.contains(QStringLiteral("--esperar-bd")))
        ErroresBD::EsperarSiOcupada(deUXA::cnUxa(), 60000);
    Escribir(QStringLiteral("CONECTADA"));
    LeerLinea();

    const QString nro = argumentos.at(2);
    bool guardado;
    if (argumentos.contains(QStringLiteral("--emitir"))) {
        const QString codigo = ExportacionDJ::EmitirDJ(nro);
        guardado = !codigo.isEmpty();
        Escribir(QStringLiteral("CODIGO ") + codigo);
    } else {
        BloqueoDJ bloqueo;
        if (!bloqueo.tomar(nro)) {
            Dialogos::instalar(nullptr);
            return 1;
        }
        const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(nro);
        // Saved, and the declaration still the one exported when it would be printed.
        guardado = !archivo.codigo.isEmpty() && ExportacionDJ::EntregarDJ(nro, archivo);
        Escribir(QStringLiteral("CODIGO ") + archivo.codigo);
    }
    Dialogos::instalar(nullptr);
    return guardado ? 0 : 1;
}
