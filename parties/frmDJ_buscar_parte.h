#pragma once

#include "ConsultasPartes.h"
#include "VentanaLlamada.h"

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;

namespace Ui {
class frmDJ_buscar_parte;
}

// The person search: finds a person or company already entered as a party of another deed,
// of this or another declaration, and copies it into the party editor. It writes nothing to
// the database. Opened by the party editor's "buscar", which stays enabled meanwhile.
class frmDJ_buscar_parte : public VentanaLlamada
{
    Q_OBJECT

public:
    explicit frmDJ_buscar_parte(QWidget *parent = nullptr);
    ~frmDJ_buscar_parte() override;

    // The deed whose party is edited: its parties are not offered. Set by the opener.
    QString mSEDJ_NRO;
    qint32 mSEDD_ID = 0;

protected:
    void Form_Activate() override;
    void AlDescargar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CargarTiposDoc();
    void CargarTiposSociedad();
    void Buscar();
    void Seleccionar();
    void tlb_ButtonClick(QAction *boton);
    void InicializarGrilla();
    void HabilitarFiltro(QComboBox *lista, QLineEdit *caja);
    void Avisar(const QString &texto);

    std::unique_ptr<Ui::frmDJ_buscar_parte> ui;
    QList<ConsultasPartes::Persona> personas;
};
