#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmDetalleSSUB;
}

class clsSubconcepto;

// A small read-only window with the main texts of the subconcept that the operation
// editor holds: code, description, legal reference, observations and exemption. It reads
// nothing from the database and closes on Esc.
class frmDetalleSSUB : public QWidget
{
    Q_OBJECT

public:
    explicit frmDetalleSSUB(QWidget *parent = nullptr);
    ~frmDetalleSSUB() override;

    // Writes the subconcept into the boxes, replacing what they showed.
    void Mostrar(const clsSubconcepto &subconcepto);

    // The exemption as the window shows it: the whole percentage and " %", or nothing
    // when the subconcept is not exempt.
    static QString TextoExencion(bool exencion, double porcentaje);
    // The code within the law, as a plain number: the last three digits of the full key
    // without their leading zeros.
    static QString TextoCodigo(qint32 idSubconcepto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<Ui::frmDetalleSSUB> ui;
};
