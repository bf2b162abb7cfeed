#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class frmCrearMascara;
}

class QAction;
class QLineEdit;

// The picker of a payment-modality mask: the rows of a lookup table whose keys are powers of
// two, ticked when their bit is in the mask; "aceptar" writes the sum of the ticked keys into
// the caller's box. Escape closes it as "cancelar" does.
class frmCrearMascara : public QWidget
{
    Q_OBJECT

public:
    explicit frmCrearMascara(QWidget *parent = nullptr);
    ~frmCrearMascara() override;

    // Lists the rows of the table, in key order.
    void cargar_elementos(const QString &tabla, const QString &clave, const QString &Descripcion);
    // The box that receives the mask.
    void volcar_en(QLineEdit *txt);
    // Ticks the rows whose key shares a bit with the mask.
    void mostrar_mascara(qint32 mascara);

private:
    void tlb_ButtonClick(QAction *boton);
    void actualizarMascara();

    std::unique_ptr<Ui::frmCrearMascara> ui;
    QPointer<QLineEdit> destino;
};
