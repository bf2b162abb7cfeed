#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;
class QLineEdit;

// What every window of the program does alike, set up once for the whole application so
// that no window has to repeat it:
// - Qt's own words (message box buttons, context menus, file and print dialogs) in Spanish;
// - a single-line text box never holds a control character: typed, pasted, dropped or
//   composed, each run of them (a line break, CR LF, a tab) becomes one blank;
// - a grid's heading keeps its weight whatever is selected below it;
// - a grid is one stop of its window's Tab order, which Tab and Shift+Tab leave (the arrow
//   keys, Home/End and PgUp/PgDn move inside it), and a frame around it shows that it has
//   the focus, even with no rows;
// - Alt with the access key of a toolbar or command button presses that button of the active
//   window, and only of that window, before the main window's menu sees the key; the access
//   key of a tab brings that tab to the front;
// - Tab in a drop-down's open list takes the highlighted row, as Enter does, and goes on to the
//   next control;
// - a date box drops its calendar with Alt+Down or F4, as a drop-down drops its list; no Alt
//   key steps its date, and Tab leaves it at once (the arrows and typing move between its day,
//   month and year);
// - Ctrl+PgDn and Ctrl+PgUp change the tab of the active window's tab control, whichever
//   control has the focus;
// - a window that disables or hides the part holding the focus (its boxes locked after a
//   save) never leaves the focus nowhere, nor on a hidden box: it moves on to the control Tab
//   would reach, or to the window itself when none is left.
namespace Aplicacion {

// Sets all of it up on the running application; later calls do nothing.
void Preparar();

// The text with every run of control characters and line or paragraph separators made one
// blank.
QString TextoUnaLinea(const QString &texto);

// Makes the box keep its text on one line, whatever validator it has.
void MantenerEnUnaLinea(QLineEdit *caja);

// Whether the key is Tab or Shift+Tab, which go on to the next or the previous control.
bool EsTab(const QKeyEvent *tecla);

// Whether a control that lost the focus for `motivo` was left for another control: not for its
// own drop-down list or menu, nor for another program's window, after which the user is still
// in it.
bool SalidaHaciaOtroControl(Qt::FocusReason motivo);

} // namespace Aplicacion
