#pragma once

#include "VentanaLlamada.h"

#include <memory>

namespace Ui {
class frmAcercaDe;
}

// The About box: the program's name, version, description and organisation,
// taken from the program's version information. Escape closes it, as "Cerrar" does.
class frmAcercaDe : public VentanaLlamada
{
    Q_OBJECT

public:
    explicit frmAcercaDe(QWidget *parent = nullptr);
    ~frmAcercaDe() override;

    // "Versión: " + major.minor.revision, each in decimal without leading zeros.
    static QString TextoVersion(int mayor, int menor, int revision);

private:
    std::unique_ptr<Ui::frmAcercaDe> ui;
};
