#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class FrmMain;
}

// kelpa's only window: it runs the update when it is first activated and shows its progress.
class FrmMain : public QWidget
{
    Q_OBJECT

public:
    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // Runs the update procedure, once however often the window is activated.
    void Form_Activate();

protected:
    void changeEvent(QEvent *evento) override;

private:
    void Actualizar();
    QString LocalizarInstalacion(QString *error);
    bool ReemplazarPrograma(const QString &carpetaInstalacion, QString *error);
    void Avance(const QString &linea);
    // Shows why the update stopped; the window stays open until "Aceptar".
    void Detener(const QString &texto);
    void Command1_Click();

    std::unique_ptr<Ui::FrmMain> ui;
    bool ejecutado = false;
    QString rutaBaseInstalada;
    QString carpetaTemporal;
    QString versionAntigua;
};
