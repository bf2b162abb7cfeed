#pragma once

#include "Dialogos.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Stands in for every message box and file dialog during a test: records each message,
// answers questions and file dialogs from queues, and fails the test on a question
// nobody scripted. Installed while it lives.
class DialogosGuionados : public Dialogos::Proveedor
{
public:
    DialogosGuionados();
    ~DialogosGuionados() override;

    // The answer to the next question (a message with more than one button).
    void responder(QMessageBox::StandardButton respuesta) { respuestas.enqueue(respuesta); }
    // The path the next file dialog returns ("" = cancelled).
    void elegirArchivo(const QString &ruta) { archivos.enqueue(ruta); }

    QList<Dialogos::Mensaje> mensajes;
    QList<Dialogos::DialogoArchivo> dialogosArchivo;

    // The texts of the messages shown so far.
    QStringList textos() const;
    const Dialogos::Mensaje &ultimo() const { return mensajes.constLast(); }
    bool sinRespuestasPendientes() const { return respuestas.isEmpty() && archivos.isEmpty(); }
    void limpiar();

    QMessageBox::StandardButton mostrar(QWidget *padre, const Dialogos::Mensaje &mensaje) override;
    QString abrirArchivo(QWidget *padre, const Dialogos::DialogoArchivo &dialogo) override;
    QString guardarArchivo(QWidget *padre, const Dialogos::DialogoArchivo &dialogo) override;

private:
    QString siguienteArchivo(const Dialogos::DialogoArchivo &dialogo);

    QQueue<QMessageBox::StandardButton> respuestas;
    QQueue<QString> archivos;
};
