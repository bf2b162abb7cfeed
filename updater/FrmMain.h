#pragma once

#include <QList>
#include <QPair>
#include <QString>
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
    // The program and archiver copies written beside the installed ones, in the order they
    // are renamed into place; those never renamed are removed with the object.
    struct ProgramasPreparados {
        QList<QPair<QString, QString>> archivos; // the copy, the file it replaces
        QList<qint64> version;
        ~ProgramasPreparados();
        // Removes the copies not renamed yet, before the user is told the update stopped.
        void Descartar();
    };

    void Actualizar();
    QString LocalizarInstalacion(QString *error);
    // True when the package brings a program newer than the installed one. The package's
    // files are read from the staging folder, where they were copied whole.
    bool ProgramaPendiente(const QString &carpetaInstalacion) const;
    bool PrepararProgramas(
        const QString &carpetaInstalacion, ProgramasPreparados &programas, QString *error);
    bool InstalarProgramas(ProgramasPreparados &programas, QString *error);
    // Starts the program and writes the closing line.
    void Terminar(const QString &carpetaInstalacion, bool conRechazados, bool conAvisos,
        const QString &respaldo, qsizetype rechazados = 0);
    void Avance(const QString &linea);
    void AlFinal();
    // Shows why the update stopped; the window stays open until "Aceptar".
    void Detener(const QString &texto);
    void Command1_Click();

    std::unique_ptr<Ui::FrmMain> ui;
    bool ejecutado = false;
    QString rutaBaseInstalada;
    QString carpetaTemporal;
    QString versionAntigua;
};
