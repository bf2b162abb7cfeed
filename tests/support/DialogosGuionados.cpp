/*
 * Implements the scripted dialog provider. The constructor installs it through Dialogos::instalar
 * and the destructor removes it, so scripted answers apply only while the object lives. Every
 * message is recorded. A message with any button besides Ok takes the next queued answer, and both
 * file dialogs take paths from one shared queue.
 */
#include "DialogosGuionados.h"

#include <QTest>

DialogosGuionados::DialogosGuionados()
{
    Dialogos::instalar(this);
}

DialogosGuionados::~DialogosGuionados()
{
    Dialogos::instalar(nullptr);
}

QStringList DialogosGuionados::textos() const
{
    QStringList lista;
    for (const Dialogos::Mensaje &m : mensajes)
        lista << m.texto;
    return lista;
}

void DialogosGuionados::limpiar()
{
    mensajes.clear();
    dialogosArchivo.clear();
    respuestas.clear();
    archivos.clear();
}

QMessageBox::StandardButton DialogosGuionados::mostrar(QWidget *, const Dialogos::Mensaje &mensaje)
{
    mensajes << mensaje;
    // Removing Ok from the buttons leaves nothing for a plain notice, which is answered Ok at
    // once; Yes|No keeps Yes|No, so it counts as a question.
    const bool esPregunta = (mensaje.botones & ~QMessageBox::StandardButtons(QMessageBox::Ok)) != 0;
    if (!esPregunta)
        return QMessageBox::Ok;
    if (respuestas.isEmpty()) {
        // With nothing queued the test fails here, and No is returned so the caller can still go
        // on.
        QTest::qFail(qPrintable(QStringLiteral("Pregunta inesperada: «%1» (%2)")
                                    .arg(mensaje.texto, mensaje.titulo)),
                     __FILE__, __LINE__);
        return QMessageBox::No;
    }
    return respuestas.dequeue();
}

QString DialogosGuionados::siguienteArchivo(const Dialogos::DialogoArchivo &dialogo)
{
    dialogosArchivo << dialogo;
    if (archivos.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Diálogo de archivo inesperado: %1").arg(dialogo.titulo)),
                     __FILE__, __LINE__);
        return QString();
    }
    return archivos.dequeue();
}

QString DialogosGuionados::abrirArchivo(QWidget *, const Dialogos::DialogoArchivo &dialogo)
{
    return siguienteArchivo(dialogo);
}

QString DialogosGuionados::guardarArchivo(QWidget *, const Dialogos::DialogoArchivo &dialogo)
{
    return siguienteArchivo(dialogo);
}
