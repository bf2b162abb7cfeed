/*
 * Edits a QTableWidget cell through a separate line edit or combo box laid over the current cell:
 * IniciarEdicionCelda fills, places and watches it, TeclaEdicionCelda moves between cells from the
 * keyboard, and FinalizarEdicionCelda writes it back and hides it. A hidden editor means no edit
 * is open, so finishing twice writes once. The line edit writes into whichever cell is current,
 * hence the focus returns to the grid before any move.
 */
#include "modUtiles.h"

#include "Aplicacion.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

namespace modUtiles {

namespace {

QString TextoCelda(const QTableWidget *grilla, int fila, int columna)
{
    const QTableWidgetItem *celda = grilla->item(fila, columna);
    return celda ? celda->text() : QString();
}

void EscribirCelda(QTableWidget *grilla, int fila, int columna, const QString &texto)
{
    // Out-of-range positions, such as row -1 when no cell is current, write nothing.
    if (fila < 0 || fila >= grilla->rowCount() || columna < 0 || columna >= grilla->columnCount())
        return;
    if (QTableWidgetItem *celda = grilla->item(fila, columna))
        celda->setText(texto);
    else
        grilla->setItem(fila, columna, new QTableWidgetItem(texto));
}

// The current cell's rectangle in the coordinates of the editor's parent.
QRect RectanguloCelda(const QTableWidget *grilla, const QWidget *editor)
{
    const QModelIndex indice
        = grilla->model()->index(grilla->currentRow(), grilla->currentColumn());
    const QRect celda = grilla->visualRect(indice);
    const QWidget *destino = editor->parentWidget();
    if (!destino)
        return celda;
    // Shifted by where the viewport's origin lies in the parent, since visualRect is in viewport
    // coordinates.
    return celda.translated(grilla->viewport()->mapTo(destino, QPoint(0, 0)));
}

void FuenteDeLaGrilla(const QTableWidget *grilla, QWidget *editor)
{
    // Only family and size come from the grid; the editor's other font settings stay.
    QFont fuente = editor->font();
    fuente.setFamily(grilla->font().family());
    fuente.setPointSizeF(grilla->font().pointSizeF());
    editor->setFont(fuente);
}

// The grid takes the focus (its focus handler writes the edited text into the cell being
// edited) before the current cell moves.
void DevolverFoco(QTableWidget *grilla)
{
    grilla->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// Writes the edit into the grid when the focus leaves the editor for another control than the
// grid (Tab, a click on another box): what the cell's editor shows is then what the grid
// holds. Its own list dropping, or another window taking the keys, leave the edit open.
class EscrituraAlSalir : public QObject
{
public:
    EscrituraAlSalir(QTableWidget *grilla, QWidget *editor)
        : QObject(editor)
        , grilla_(grilla)
    {
        setObjectName(Nombre());
        editor->installEventFilter(this);
    }

    static void Vigilar(QTableWidget *grilla, QWidget *editor)
    {
        // Found by object name, so repeated starts install one filter per editor, not one per
        // start.
        if (!editor->findChild<QObject *>(Nombre(), Qt::FindDirectChildrenOnly))
            new EscrituraAlSalir(grilla, editor);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A destroyed grid leaves grilla_ null and the filter idle.
        if (evento->type() != QEvent::FocusOut || !grilla_)
            return false;
        if (!Aplicacion::SalidaHaciaOtroControl(static_cast<QFocusEvent *>(evento)->reason()))
            return false;
        QWidget *foco = QApplication::focusWidget();
        // Focus moving to the grid, which writes on its own, or into the editor itself writes
        // nothing here.
        if (foco && foco != grilla_ && !DelEditor(foco, static_cast<QWidget *>(objeto)))
            FinalizarEdicionCelda(grilla_, static_cast<QWidget *>(objeto));
        return false;
    }

    // Whether the control is the editor's own, its dropped list included.
    static bool DelEditor(QWidget *control, const QWidget *editor)
    {
        for (QWidget *w = control; w; w = w->parentWidget())
            if (w == editor)
                return true;
        return false;
    }

private:
    static QString Nombre() { return QStringLiteral("escrituraAlSalir"); }

    QPointer<QTableWidget> grilla_;
};

} // namespace

void IniciarEdicionCelda(
    QTableWidget *grilla, QWidget *editor, int KeyAscii, [[maybe_unused]] QWidget *contenedor)
{
    const int fila = grilla->currentRow();
    const int columna = grilla->currentColumn();
    const QString actual = TextoCelda(grilla, fila, columna);
    const QRect celda = RectanguloCelda(grilla, editor);

    if (auto *texto = qobject_cast<QLineEdit *>(editor)) {
        FuenteDeLaGrilla(grilla, texto);
        // A key code above space or a negative one starts fresh text: 65 gives "A" with the cursor
        // after it, while 13 or 32 keep the cell's text with the cursor at the end.
        if (KeyAscii > 32 || KeyAscii < 0) {
            texto->setText(QString(QChar(char16_t(KeyAscii))));
            texto->setCursorPosition(1);
        } else {
            texto->setText(actual);
            texto->end(false);
        }
        texto->setGeometry(celda);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        FuenteDeLaGrilla(grilla, combo);
        if (actual.isEmpty()) {
            // Index 0 stands for no choice, which FinalizarEdicionCelda writes back as two empty
            // cells.
            combo->setCurrentIndex(0);
        } else {
            combo->setCurrentIndex(-1);
            SeleccionarTextoCombo(combo, actual);
        }
        // The combo keeps its own height; only position and width follow the cell.
        combo->setGeometry(celda.x(), celda.y(), celda.width(), combo->height());
    } else {
        return;
    }
    EscrituraAlSalir::Vigilar(grilla, editor);
    editor->raise();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

bool TeclaEdicionCelda(QTableWidget *grilla, QLineEdit *editor, int KeyCode,
    [[maybe_unused]] Qt::KeyboardModifiers Shift)
{
    const int fila = grilla->currentRow();
    const int columna = grilla->currentColumn();
    const bool alPrincipio = editor->text().isEmpty() || editor->cursorPosition() == 0;
    const bool alFinal
        = editor->text().isEmpty() || editor->cursorPosition() == editor->text().size();

    switch (KeyCode) {
    case Qt::Key_Escape:
        // Hidden first, so FinalizarEdicionCelda treats the edit as closed and leaves the cell as
        // it was.
        editor->hide();
        grilla->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        grilla->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Down:
        DevolverFoco(grilla);
        // On the last row the focus still returns but the cell stays.
        if (fila < grilla->rowCount() - 1)
            grilla->setCurrentCell(fila + 1, columna);
        return true;
    case Qt::Key_Up:
        DevolverFoco(grilla);
        if (fila > 0)
            grilla->setCurrentCell(fila - 1, columna);
        return true;
    case Qt::Key_Left:
        // Left leaves the cell only with the cursor at the start: in "abc" with the cursor at 2 it
        // returns false and the editor moves its own cursor.
        if (!alPrincipio || columna <= 0)
            return false;
        DevolverFoco(grilla);
        grilla->setCurrentCell(fila, columna - 1);
        return true;
    case Qt::Key_Right:
        if (!alFinal || columna >= grilla->columnCount() - 1)
            return false;
        DevolverFoco(grilla);
        grilla->setCurrentCell(fila, columna + 1);
        return true;
    default:
        return false;
    }
}

bool TeclaDespliegaLista(const QKeyEvent *tecla)
{
    // The keypad flag is dropped so keypad arrows count like the others; F4 opens alone, the
    // arrows only with Alt.
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    switch (tecla->key()) {
    case Qt::Key_F4:
        return modificadores == Qt::NoModifier;
    case Qt::Key_Down:
    case Qt::Key_Up:
        return modificadores == Qt::AltModifier;
    default:
        return false;
    }
}

void DesplegarEdicionCelda(QTableWidget *grilla, QComboBox *editor, QWidget *contenedor)
{
    if (grilla->currentRow() < 0 || grilla->currentColumn() < 0)
        return;
    // The key code counts only for a line edit; the combo always starts from the cell's text.
    IniciarEdicionCelda(grilla, editor, 32, contenedor);
    if (editor->isVisible() && editor->isEnabled())
        editor->showPopup();
}

void FinalizarEdicionCelda(QTableWidget *grilla, QWidget *editor)
{
    if (editor->isHidden())
        return;
    const int fila = grilla->currentRow();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int elegido = combo->currentIndex();
        // Both 0 and -1 mean no choice: with index 3 column 4 gets its data as text and column 5
        // its text, else both are cleared.
        const bool hay = elegido > 0;
        EscribirCelda(grilla, fila, 4, hay ? combo->itemData(elegido).toString() : QString());
        EscribirCelda(grilla, fila, 5, hay ? combo->itemText(elegido) : QString());
    } else if (auto *texto = qobject_cast<QLineEdit *>(editor)) {
        // Written to the cell current now, which is why moves return the focus first.
        EscribirCelda(grilla, fila, grilla->currentColumn(), texto->text());
    }
    editor->hide();
}

} // namespace modUtiles
