#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QTableView;
class QTableWidget;
class QWidget;

// Small shared operations that every window calls: texts, combo boxes, grids and window
// placement. They keep no state and report nothing.
namespace modUtiles {

// Upper-cases the box's text by the user's locale and puts the caret back where it was.
void ConvertirMayusculas(QLineEdit *control);

// Without blanks at either end and with every run of inner blanks made one; tabs stay.
QString QuitarEspaciosDobles(const QString &texto);

// Hides and empties the grid: no data rows, one column per title, the titles in its heading,
// each column as wide as its width in twips (15 twips a pixel); a column of width 0 is
// hidden. The caller fills and shows it.
// From then on a column widens by itself where its heading or a cell needs more room in the
// grid's font, and a column the user resized keeps the user's width at the next call with
// the same titles.
void InicializarGrilla(
    QTableWidget *grilla, const QStringList &titulos, const QList<int> &anchosTwips);

// The same widths for a grid over a model whose headings and rows are already set (a query's
// list): each column as wide as its width in twips, wider where its heading or a row needs it,
// and as the user left it after a resize, also for the rows the model reads later. A negative
// width leaves the column's width as it is.
void AnchosDeColumnas(QTableView *grilla, const QList<int> &anchosTwips);

// The width a column needs for its heading to be read whole; 0 when it has none.
int AnchoDelTitulo(const QTableView *grilla, int columna);

// Every run of one or more apostrophes written as exactly two, so applying it twice is harmless.
QString DuplicarComillas(const QString &texto);

// Every run of apostrophes reduced to one.
QString QuitarComillasDobles(const QString &texto);

// The background colour of an enabled (window background) or disabled (button face) box,
// from the user's colour scheme.
void PintarFondo(QWidget *control, bool habilitado);

// Sets the background colour, then enables or disables the box. A numeric box is switched
// through its own Enabled (read-only, still able to take the focus).
void HabilitarTexto(QLineEdit *control, bool habilitado);
void HabilitarCombo(QComboBox *combo, bool habilitado);

// Makes the box at least wide enough to show `muestra` whole in its own font, frame and
// margins included, so that a layout never squeezes the longest value it holds out of sight.
void AnchoParaTexto(QLineEdit *caja, const QString &muestra);

// Makes the list the box drops at least as wide as its widest entry, so that no entry shows
// cut short; the box keeps its own width in the window. Called again after each filling.
void AnchoListaParaEntradas(QComboBox *combo);

// Keeps a text box whose text can be wider than the box showing that text from its first
// letter whenever nobody is typing in it, as a closed drop-down shows its choice: a text the
// program gives the box whole and the focus leaving it for another control put the caret at the
// start. What the user types keeps the caret where the typing is.
void MostrarDesdeElPrincipio(QLineEdit *caja);
// The same for the text box of a combo box that can be typed in, and for any choice from its
// list, the entry it already shows included.
void MostrarDesdeElPrincipio(QComboBox *combo);

// Clears the selection, then selects the first item whose data equals the value, if any.
void SeleccionarItemData(QComboBox *combo, int valor);

// Selects the first item whose text equals the text exactly; when none does the selection
// is left as it was.
void SeleccionarTextoCombo(QComboBox *combo, const QString &texto);

// Selects the first item that matches the text (formatted with the pattern when one is given:
// "00" writes a whole number with at least two digits). Mode 0: the `largo` characters from
// position `inicio` (1 = first) equal it; mode 1: it occurs at or after position `inicio`;
// any other mode matches nothing. With no match nothing is selected.
void BuscarEnCombo(QComboBox *combo, const QString &texto, int modo, int inicio, int largo,
    const QString &formato);

// Fits a child window to the main window (700 twips narrower, 1200 twips lower, at the top
// left of its area), or centres a window by the screen's size, 250 twips above the centre.
void CentrarFormulario(QWidget *ventana, bool ajustarAPrincipal);

// The window a control belongs to: a top-level window, or the content of a child window of
// the main window.
QWidget *VentanaDe(QWidget *control);

// The CUIT/CUIL check: the digits of the text (everything else dropped) must be 11, begin
// with 20, 23, 24, 27, 30, 33 or 34 and end with their modulo-11 check digit.
bool ValidarCUIT(const QString &texto);

// In-cell editing of a grid: a text box or combo box of the window, normally hidden, is laid
// over the grid's current cell, edited there and written back into the grid. The grid's
// heading is its header: data rows count from 0.
//
// Lays the editor over the current cell, fills it, shows it and gives it the focus. A text box
// starts with the typed character (`KeyAscii` above 32 or negative) or with the cell's text
// (32, a click, or a control character); a combo box selects item 0 for an empty cell, else
// the item with the cell's text, else none. `contenedor`, the frame that holds the grid, is
// not needed: the position is mapped through the widgets' parents, whatever they are. Once the
// focus leaves the editor for another control than the grid, the edit is written into the
// grid as when the grid takes the focus.
void IniciarEdicionCelda(
    QTableWidget *grilla, QWidget *editor, int KeyAscii, QWidget *contenedor = nullptr);

// The keys of a text box editor (a Qt::Key), to be called before the key acts on the text:
// Esc drops the edit; Enter, Down and Up give the grid the focus (the grid's focus handler
// writes the text) and Down and Up then move a row while they can; Left and Right do the same
// by column when the caret stands at that end of the text (or the text is empty). Returns
// whether the key was used; an unused key acts on the text as usual.
bool TeclaEdicionCelda(QTableWidget *grilla, QLineEdit *editor, int KeyCode,
    Qt::KeyboardModifiers Shift = Qt::NoModifier);

// Alt+Down, Alt+Up or F4: the keys that drop a list, which drop a combo box editor's list
// from its cell as from any drop-down.
bool TeclaDespliegaLista(const QKeyEvent *tecla);

// Starts the edit of the current cell with the combo box editor, as a click does, and drops
// its list.
void DesplegarEdicionCelda(QTableWidget *grilla, QComboBox *editor, QWidget *contenedor = nullptr);

// When the editor is showing, writes its value into the grid and hides it: a text box into
// the current cell; a combo box its item data and text into columns 4 and 5 of the current
// row (empty texts for item 0 or no item).
void FinalizarEdicionCelda(QTableWidget *grilla, QWidget *editor);

// Twips to pixels, at 15 twips a pixel, to the nearest pixel.
constexpr int Pixeles(int twips)
{
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}

} // namespace modUtiles
