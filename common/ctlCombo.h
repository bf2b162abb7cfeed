#pragma once

#include <QList>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

class QLineEdit;
class QSqlQuery;
class QToolButton;

// A drop-down of rows with several columns: a text box with a button that drops, below it,
// a list with column headings. Choosing a row writes the row's main column (optionally a
// separator and a second column) into the text box and raises ItemClick. Rows come from a
// query: the first field is the row's identifier (its key is "k" followed by it), the
// second its text, the others its further columns.
//
// The dropped list lies over the window below the control rather than making the control
// taller, so that the window's layout does not move. From the text box, Alt+Down, Alt+Up, F4,
// the arrows and (when the text cannot be typed in) Space drop the list with the focus in it,
// as a drop-down does: the arrows move in it, Enter and Tab choose (Tab then goes on to the next
// control), Escape, F4, Alt+Up and Alt+Down close it. However the list closes, the text box
// shows one row (from its first letter, however wide the row) and the list's selected row is that
// row: a list left without choosing (Escape, a click elsewhere) gives its highlight back, so the
// container never hears of a row the box does not show. Promotable in Designer forms (header
// "ctlCombo.h").
class ctlCombo : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ColPrincipal READ ColPrincipal WRITE setColPrincipal)
    Q_PROPERTY(int ColSecundaria READ ColSecundaria WRITE setColSecundaria)
    Q_PROPERTY(QString Separathor READ Separathor WRITE setSeparathor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    explicit ctlCombo(QWidget *parent = nullptr);
    ~ctlCombo() override;

    // False locks the text box on the button-face colour and disables the button. Enabled
    // and Locked set the same lock: the later write decides.
    bool Enabled() const;
    void setEnabled(bool habilitado);
    void setLocked(bool bloqueado);

    void setHideColumnHeaders(bool ocultar);
    // Whether a click or Enter in the list chooses a row; false at first.
    void setAllowSelect(bool permitir) { allowSelect_ = permitir; }

    // Removes every row and empties the text.
    void clearRows();
    // Removes every column heading and empties the text.
    void clearHeaderColumns();

    // The column shown in the text box: 1 the row's own text, n its column n.
    int ColPrincipal() const { return colPrincipal_; }
    void setColPrincipal(int columna) { colPrincipal_ = columna; }
    // A second column after the separator; -1 none.
    int ColSecundaria() const { return colSecundaria_; }
    void setColSecundaria(int columna) { colSecundaria_ = columna; }
    QString Separathor() const { return separathor_; }
    void setSeparathor(const QString &separador) { separathor_ = separador; }

    // The text box's text.
    QString Value() const;

    // A column heading at position `index` (from 1), `vWidth` twips wide (800 when negative),
    // aligned left (0), right (1) or centred (2); an empty key gives it none.
    void AddColumn(
        const QString &titulo, int index, const QString &key, int vWidth, int vAlineacion);
    // Changes a column's caption when one is given and its width when it is above 0.
    void ModifyColumn(const QString &titulo, int index, int Width);

    // Selects the row with the key ("k" + the identifier unless provieneCtl), shows it and
    // counts it as chosen; raises nothing. An unknown key changes nothing.
    void SeleccionarItem(const QString &key, bool provieneCtl);

    // The list and its rows.
    QTreeWidget *lista() const { return lvw_; }

    // Adds one row per record, from the first position on, in front of the rows already
    // there; the query is left after its last record.
    void Origen(QSqlQuery &varRst);

    // Closes the list without raising anything, its highlight back on the row the text box
    // shows.
    void Cerrarse();

    // The key of a row ("k" + identifier), empty when it has none.
    static QString Clave(const QTreeWidgetItem *fila);

signals:
    // The list closed after a click in it, after Enter or Tab in it, or after it lost the
    // focus, once a row has been chosen; with the row the text box shows.
    void ItemClick(QTreeWidgetItem *Item);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;

private:
    struct Columna {
        QString titulo;
        QString clave;
        int ancho;
        Qt::Alignment alineacion;
    };

    void Abrir();
    void Alternar();
    void AbrirConTeclado();
    bool TeclaQueAbre(const QKeyEvent *tecla) const;
    void Mostrar(QTreeWidgetItem *fila);
    QTreeWidgetItem *FilaMostrada() const;
    void Devolver();
    void Tomar(QTreeWidgetItem *fila);
    void CerrarYAvisar();
    void TomarYSeguir(const QKeyEvent *tecla);
    void Colocar();
    void RehacerColumnas();
    QString TextoMostrado(const QTreeWidgetItem *fila) const;

    QLineEdit *txt_;
    QToolButton *cmd_;
    QPointer<QTreeWidget> lvw_;
    QList<Columna> columnas_;
    int colPrincipal_ = 1;
    int colSecundaria_ = -1;
    QString separathor_;
    bool allowSelect_ = false;
    bool elegido_ = false;
    // The row the text box shows; none before the first choice or once the text is emptied.
    QTreeWidgetItem *elegida_ = nullptr;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
};
