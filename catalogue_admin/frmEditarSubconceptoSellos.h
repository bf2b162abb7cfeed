#pragma once

#include "ReceptorTCBI.h"
#include "ReglasSubconcepto.h"
#include "SubconceptosBD.h"
#include "VentanaSinCierre.h"

#include <QHash>
#include <QString>

#include <memory>

namespace Ui {
class frmEditarSubconceptoSellos;
}

class QAction;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QSqlQueryModel;
class QSqlRecord;
class QTableView;
class QToolBar;
class QTreeWidgetItem;
class ctlNumero;
class clsAlicuotaSellos;
class clsModuloSellos;
class clsSubconcepto;

// The editor of one subconcept of the stamp-tax catalogue: its general data and options on
// two tabs, kept consistent by the option rules, and on two more the rate or module ranges
// and the roles that belong to it. Works in an explicit edit mode ("editar", then "aceptar"
// or "cancelar"). Opened by the catalogue browser, which it keeps disabled while open.
class frmEditarSubconceptoSellos : public VentanaSinCierre, public ReceptorTCBI
{
    Q_OBJECT

public:
    enum Modo { Nuevo = 1, Modificar = 2 };

    explicit frmEditarSubconceptoSellos(QWidget *parent = nullptr);
    ~frmEditarSubconceptoSellos() override;

    // Opens the window for a new subconcept (op 1) or for subconcept id_sub (op 2). v_sub and
    // id_concepto are the browser's and change nothing here.
    void Operacion(
        qint32 op, qint32 id_sub, std::shared_ptr<clsSubconcepto> v_sub, qint32 id_concepto);

    // The chosen taxable-base calculation type, from the picker or from the stored row.
    void TCBI(qint32 id, const QString &Descripcion) override;

    // Reads the rate ranges of the subconcept again.
    void obtener_alicuotas();

    // The code shown (law number times 1000 plus the code within the law): the range and role
    // editors find the law of a new row by it.
    qint32 Codigo() const;

    // The opener the catalogue browser calls for its new and modify commands.
    static void Abrir(QWidget *llamador, qint32 op, qint32 id_sub,
        std::shared_ptr<clsSubconcepto> v_sub, qint32 id_concepto);

protected:
    void Form_Activate() override;
    void AlDescargar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void prepararBarras();
    void conectar();
    void cargar_tipos_calculo();
    void cargar_conceptos();
    void cargar_subconcepto(qint32 id);
    void mostrarFila(const QSqlRecord &fila);

    // The enabling pass and the option rules.
    void habilitar_controles();
    ReglasSubconcepto::Estado estadoActual() const;
    void aplicar(const QString &nombre, bool habilitado);
    void habilitar(QWidget *control, bool habilitado);
    bool habilitado(QWidget *control) const;
    bool activa(QCheckBox *caja) const;
    void conNumero(QCheckBox *caja, ctlNumero *numero, QWidget *etiqueta, bool vaciar);
    void chkExencion_Click();
    void chkRequiereDuracion_Click();
    void chkPermiteProrroga_Click();
    void chkFondoReparo_Click();
    void chkGarantiaCumplimiento_Click();
    void chkObligAccesoria_Click();
    void chkBaseImponible_Click();
    void opcionDelTipoBI_Click(QCheckBox *caja);

    // Saving.
    void toolbar_ButtonClick(QAction *boton);
    void editarTexto(QWidget *caja);
    bool validar_datos();
    bool insertar_subconcepto();
    bool modificar_subconcepto();
    QVariantMap valoresAGuardar(bool insercion) const;

    // The lists.
    void obtener_modulos();
    void obtener_roles();
    void formatearGrilla(
        QTableView *grilla, const QList<QPair<int, int>> &visibles, const QStringList &titulos);
    void borrar(
        SubconceptosBD::Lista lista, QTableView *grilla, int columnaClave, const QString &titulo);
    void cargar_alicuota_seleccionada();
    void cargar_modulo_seleccionado(qint32 op);
    void ctlTipoCalculo_ItemClick(QTreeWidgetItem *Item);
    void mostrarRango(bool alicuotas);
    void tlbAlicuotas_ButtonClick(QAction *boton);
    void tlbModulos_ButtonClick(QAction *boton);
    void tlbRoles_ButtonClick(QAction *boton);
    void cmdElegirTCBI_Click();
    void abrirMascara(QLineEdit *caja, const QString &tabla, const QString &clave,
        const QString &descripcion, const QString &titulo);

    static void elegirOpcion(
        QAbstractButton *primera, QAbstractButton *segunda, const QVariant &modo);

    std::unique_ptr<Ui::frmEditarSubconceptoSellos> ui;
    QHash<QString, QWidget *> controles;
    QHash<QString, QAction *> botones;
    QSqlQueryModel *adoAlicuotas = nullptr;
    QSqlQueryModel *adoModulos = nullptr;
    QSqlQueryModel *adoRoles = nullptr;
    bool rolesLeidos = false;
    // The STIC_ID of the calculation type in force, as text.
    QString tagTipoCalculo;

    qint32 modo = 0;
    qint32 id_subconcepto = -1;
    qint32 id_concepto = 0;
    qint32 idTCBI = 0;
    bool guardado = false;
    std::shared_ptr<clsAlicuotaSellos> alicuota_seleccionada;
    std::shared_ptr<clsModuloSellos> modulo_seleccionado;
};
