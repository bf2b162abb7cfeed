#pragma once

#include "VentanaLlamada.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;

namespace Ui {
class frmDJ_buscar;
}

// The declaration list: the headers of every agent's declarations, filtered by agent, year
// and month, newest period first. From it the user creates a declaration, opens one, deletes
// one with everything it holds, rectifies the latest of a position and issues one. It reads
// the headers again each time it becomes the active window.
class frmDJ_buscar : public VentanaLlamada
{
    Q_OBJECT

public:
    explicit frmDJ_buscar(QWidget *parent = nullptr);
    ~frmDJ_buscar() override;

protected:
    void Form_Activate() override;
    void showEvent(QShowEvent *evento) override;

private:
    void CargarAgentes();
    void CargarDJs();
    void HabilitarBotones();
    void BorrarDJ();
    void Rectificar();
    void Emitir();
    void tlbDJ_ButtonClick(QAction *boton);

    // Opens the declaration editor in a mode for a number; an editor that could not prepare
    // itself (a rectification that failed) is closed without showing.
    void AbrirEditor(qint32 modo, const QString &nro);

    // The number in the first column of the selected row; empty while no row is selected.
    QString NroSeleccionado() const;
    bool HayFilas() const;
    // The row of declaration `nro`; the first row when it is not listed.
    int FilaDe(const QString &nro) const;

    std::unique_ptr<Ui::frmDJ_buscar> ui;
    class ModeloDJs;
    ModeloDJs *adoDJ = nullptr;
    QStringList titulos;
    QList<int> anchos;
    bool colocada = false;
};
