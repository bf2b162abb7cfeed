#pragma once

#include "VentanaLlamada.h"

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class frmSubconceptos;
}

class QAction;
class QModelIndex;
class QSqlQueryModel;
class QToolBar;
class clsSubconcepto;

// The browser of the stamp-tax catalogue: filters over a grid of the subconcepts usable
// by this program. Opened by the operation editor it is a picker limited to the
// operation's law, handing the chosen subconcept back through the caller's
// SeleccionadorSubconcepto and closing; opened by the main window it offers new, modify
// and delete instead.
class frmSubconceptos : public VentanaLlamada
{
    Q_OBJECT

public:
    // Columns of the result, in the order of the subconcepts view.
    enum Columna {
        ColCodigo = 0,
        ColDescripcion = 1,
        ColObservaciones = 2,
        ColTipo = 3,
        ColCalculo = 5,
        ColMinimo = 7,
        ColLeyVigencia = 9,
        ColFechaVigencia = 10,
        PrimeraColumnaOculta = 11,
    };

    // How the subconcept editor is opened: for a new subconcept (op 1, with the record the
    // browser hands it) or for a change of id_sub (op 2). The editor belongs to the
    // catalogue administration, which builds on this library, so it registers its opener
    // here at start-up; until it does, new and modify open nothing.
    using AbridorEditor = std::function<void(QWidget *llamador, qint32 op, qint32 id_sub,
        std::shared_ptr<clsSubconcepto> v_sub, qint32 id_concepto)>;
    static void FijarAbridorEditor(AbridorEditor abridor);

    explicit frmSubconceptos(QWidget *parent = nullptr);
    ~frmSubconceptos() override;

    // The opener. The operation editor makes the browser a picker: no new, modify or
    // delete on the toolbar, and "Seleccionar" in their place.
    void setLlamador(QWidget *llamador);

    // The law filter: 0 = every law, else only the subconcepts of this law number.
    qint16 mintNroley = 0;

    // The operation editor writes its law number into the law box.
    void setTxtLey(const QString &texto);

    // "1 registro", "2 registros"; 0 takes the singular.
    static QString TextoResultado(int filas);

protected:
    void Form_Activate() override;
    // The main window as caller only loses its About command; any other caller is disabled.
    bool DeshabilitaLlamador() const override { return !esPrincipal(); }
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void AlDescargar() override;

private:
    void crearBarra();
    void conectar();

    void salir();
    void buscar();
    void posicionar();
    void seleccionar();
    void borrar();
    void nuevo();
    void modificar();
    void marcarUso(qint32 usos);
    void ordenar(int columna);
    void elegirExencion();
    void elegirConcepto(int indice);
    void habilitar_botones();
    void cargar_conceptos();
    void formatearGrilla();

    bool esSelector() const;
    bool esPrincipal() const;
    // A column of the current row; false when no row is current.
    bool valorFilaActual(const QString &columna, QVariant *valor) const;
    int filas() const;

    std::unique_ptr<Ui::frmSubconceptos> ui;
    QToolBar *toolbar = nullptr;
    QAction *accSalir = nullptr;
    QAction *accNuevo = nullptr;
    QAction *accModificar = nullptr;
    QAction *accBorrar = nullptr;
    QAction *accBuscar = nullptr;
    QAction *accSeleccionar = nullptr;
    QAction *accMarcar = nullptr;
    QAction *accDesmarcar = nullptr;
    QSqlQueryModel *adoS = nullptr;
    bool hayResultado = false;
    bool colocada = false;
    // The letter last pressed with Alt, until it is let go or another key is pressed.
    int letraConAlt = 0;

    // Kept while the program runs, across closing and opening the browser again.
    static inline QString mOrden;
    static inline std::shared_ptr<clsSubconcepto> mSubconcepto;
    static inline AbridorEditor abridorEditor;
};
