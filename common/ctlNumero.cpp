#include "ctlNumero.h"

#include "Aplicacion.h"
#include "FormatoNumero.h"
#include "ValidacionAlSalir.h"
#include "modUtiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace {

constexpr qint16 Enter = 13;
constexpr qint16 Retroceso = 8;
constexpr qint16 Escape = 27;

// The character a key gives, as the box filters it: -1 for keys that give none (arrows,
// Delete, Home...), which act on the text as usual. Ctrl with a letter gives its control
// character (Ctrl+V is 22).
int CaracterDeTecla(const QKeyEvent *evento)
{
    const int tecla = evento->key();
    const Qt::KeyboardModifiers mods = evento->modifiers();
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Backspace:
        return (mods & Qt::ControlModifier) ? 127 : Retroceso;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z)
            return tecla - Qt::Key_A + 1;
        return -1;
    }
    const QString texto = evento->text();
    if (texto.isEmpty())
        return -1;
    const QChar c = texto.at(0);
    if (c.unicode() < 32 || c.unicode() == 127)
        return -1;
    return c.unicode();
}

QKeyEvent EventoDeCaracter(qint16 caracter)
{
    switch (caracter) {
    case Enter:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case Retroceso:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    default:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    }
}

} // namespace

ctlNumero::ctlNumero(QWidget *parent)
    : QLineEdit(parent)
    , validacion_(new ValidacionAlSalir(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(validacion_, &ValidacionAlSalir::Validate, this, &ctlNumero::Validate);
    // A box placed on a window with nothing set shows 0, with two decimals to come.
    setText(QStringLiteral("0"));
    modUtiles::PintarFondo(this, true);
}

void ctlNumero::setMaxLength(int largo)
{
    // Not the line edit's own limit: that one would also cut the formatted text.
    maxLength_ = qBound(0, largo, 32767);
}

void ctlNumero::setCantidadDecimales(int cant)
{
    cantidadDecimales_ = cant;
}

void ctlNumero::ClearText()
{
    NuevaEntrada();
    clear();
}

void ctlNumero::setEnabled(bool habilitado)
{
    setReadOnly(!habilitado);
    modUtiles::PintarFondo(this, habilitado);
}

void ctlNumero::setNegrita(bool negrita)
{
    QFont letra = font();
    letra.setBold(negrita);
    setFont(letra);
}

double ctlNumero::Value() const
{
    return FormatoNumero::Valor(text(), FormatoNumero::DelUsuario());
}

void ctlNumero::setValue(double dblValor)
{
    NuevaEntrada();
    setText(FormatoNumero::TextoDeDouble(dblValor, FormatoNumero::DelUsuario().decimal));
    Formatear();
}

QString ctlNumero::toSQL() const
{
    return FormatoNumero::TextoSQL(text(), FormatoNumero::DelUsuario());
}

void ctlNumero::Formatear()
{
    setText(FormatoNumero::Formatear(
        text(), cantidadDecimales_, useSepMiles_, FormatoNumero::DelUsuario()));
}

qint16 ctlNumero::FiltrarTecla(qint16 tecla)
{
    const QString texto = text();
    if (tecla == Enter || tecla == Retroceso || tecla == Escape)
        return tecla;
    // A key that replaces the whole text starts the number anew.
    if (selectedText().size() == texto.size())
        NuevaEntrada();
    if (tecla == '.' || tecla == ',')
        return TeclaSeparador(tecla, texto);
    if (tecla == '-' && permiteNegativos_) {
        // A read-only box is never changed by typing.
        if (!texto.contains(QLatin1Char('-')) && !isReadOnly()) {
            setText(QLatin1Char('-') + texto);
            setCursorPosition(int(text().size()));
        }
        return 0;
    }
    if (tecla == '+' && permiteNegativos_) {
        if (!isReadOnly()) {
            setText(QString(texto).remove(QLatin1Char('-')));
            setCursorPosition(int(text().size()));
        }
        return 0;
    }
    return (tecla >= '0' && tecla <= '9') ? tecla : qint16(0);
}

// The "." key gives the decimal separator once. Where that separator is the comma, the
// comma key gives it too, and a clerk who writes "1.234.567,89" means thousands by every
// "." but the last key: when a second "." or a "," comes after a separator that the "."
// key made, that one was a thousands dot and is dropped (its digits stay); from then on
// each "." of the entry is a thousands dot and only "," gives the decimal separator. A
// separator that the comma made stays the decimal one.
qint16 ctlNumero::TeclaSeparador(qint16 tecla, const QString &texto)
{
    const QString decimal = FormatoNumero::DelUsuario().decimal;
    const bool decimalEsComa = decimal == QStringLiteral(",");
    if (cantidadDecimales_ == 0 || (tecla == ',' && !decimalEsComa))
        return 0;
    const qint16 separador = qint16(decimal.at(0).unicode());
    const qsizetype donde = texto.indexOf(decimal);
    if (!decimalEsComa || isReadOnly())
        return donde >= 0 ? qint16(0) : separador;

    if (donde >= 0) {
        if (!separadorDelPunto_)
            return 0;
        const int cursor = cursorPosition();
        setText(QString(texto).remove(donde, decimal.size()));
        setCursorPosition(cursor > donde ? cursor - int(decimal.size()) : cursor);
        puntosDeMiles_ = true;
    }
    if (tecla == '.' && puntosDeMiles_)
        return 0;
    separadorDelPunto_ = tecla == '.';
    return separador;
}

void ctlNumero::NuevaEntrada()
{
    separadorDelPunto_ = false;
    puntosDeMiles_ = false;
}

void ctlNumero::keyPressEvent(QKeyEvent *evento)
{
    // Shift+Insert pastes without typing a character.
    if (evento->matches(QKeySequence::Paste) && CaracterDeTecla(evento) < 0) {
        Pegar(QApplication::clipboard()->text());
        evento->accept();
        return;
    }
    const int caracter = CaracterDeTecla(evento);
    if (caracter < 0) {
        QLineEdit::keyPressEvent(evento);
        return;
    }

    qint16 tecla = FiltrarTecla(qint16(caracter));
    emit KeyPress(tecla);
    evento->accept();
    if (tecla == 0)
        return;
    if (tecla == Enter || tecla == Retroceso || tecla == Escape) {
        if (tecla == caracter) {
            QLineEdit::keyPressEvent(evento);
        } else {
            QKeyEvent cambiado = EventoDeCaracter(tecla);
            QLineEdit::keyPressEvent(&cambiado);
        }
        return;
    }
    if (tecla < 32 || isReadOnly())
        return;
    if (maxLength_ > 0 && text().size() - selectedText().size() >= maxLength_)
        return;
    insert(QString(QChar(char16_t(tecla))));
}

void ctlNumero::inputMethodEvent(QInputMethodEvent *evento)
{
    // Text composed by an input method would pass round the key filter; digits need none.
    evento->ignore();
}

void ctlNumero::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    // Back from another window or from a menu: the user never left the box.
    if (sigueDentro_) {
        sigueDentro_ = false;
        return;
    }
    // Entering: without thousands separators, and all selected so that typing replaces it.
    NuevaEntrada();
    setText(FormatoNumero::SinMiles(text(), FormatoNumero::DelUsuario()));
    selectAll();
    seleccionarAlSoltar_ = evento->reason() == Qt::MouseFocusReason;
}

void ctlNumero::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    sigueDentro_ = !Aplicacion::SalidaHaciaOtroControl(evento->reason());
    if (sigueDentro_)
        return;
    Formatear();
    emit LostFocus();
}

bool ctlNumero::AceptaPegado(const QString &pegado) const
{
    const FormatoNumero::Separadores sep = FormatoNumero::DelUsuario();
    const QString sinMiles = FormatoNumero::SinMiles(pegado, sep);
    const std::optional<FormatoNumero::Digitos> numero = FormatoNumero::Leer(sinMiles, sep.decimal);
    if (!numero)
        return false;
    if (numero->negativo && !permiteNegativos_)
        return false;
    if (sinMiles.contains(sep.decimal) && cantidadDecimales_ == 0)
        return false;
    // Thousands separators only where they group the integer digits by three.
    if (sinMiles.size() != pegado.size()) {
        const QString enteros = numero->enteros;
        const QString agrupado = FormatoNumero::Formatear(enteros, 0, true, sep);
        const qsizetype finEnteros = pegado.indexOf(sep.decimal);
        QString parteEntera = finEnteros >= 0 ? pegado.left(finEnteros) : pegado;
        parteEntera.remove(QLatin1Char('-'));
        if (enteros.startsWith(QLatin1Char('0')) || parteEntera != agrupado)
            return false;
    }
    return true;
}

void ctlNumero::Pegar(const QString &pegado)
{
    if (isReadOnly() || !AceptaPegado(pegado))
        return;
    const QString antes = text();
    const int cursor = cursorPosition();
    insert(pegado);
    if (!QuedaNumero()) {
        setText(antes);
        setCursorPosition(cursor);
        return;
    }
    SeparadorPegado(pegado);
}

// A decimal separator that came in pasted or dropped text is the decimal one.
void ctlNumero::SeparadorPegado(const QString &pegado)
{
    if (pegado.contains(FormatoNumero::DelUsuario().decimal))
        separadorDelPunto_ = false;
}

// After a paste or a drop the whole text must still be a number within the length: "5"
// pasted into "1,2" leaves one, "1,5" does not.
bool ctlNumero::QuedaNumero() const
{
    const FormatoNumero::Separadores sep = FormatoNumero::DelUsuario();
    const QString ahora = text();
    if (maxLength_ > 0 && ahora.size() > maxLength_)
        return false;
    return FormatoNumero::Leer(FormatoNumero::SinMiles(ahora, sep), sep.decimal).has_value();
}

void ctlNumero::contextMenuEvent(QContextMenuEvent *evento)
{
    QPointer<QMenu> menu = createStandardContextMenu();
    // The box refuses Ctrl+V, and every Ctrl key gives it a refused control character: its
    // menu offers no paste and advertises no keys. Known by its caption as the line edit
    // writes it.
    const QString pegarTexto = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *accion : menu->actions()) {
        const QString titulo = accion->text().section(QLatin1Char('\t'), 0, 0);
        if (titulo == pegarTexto)
            menu->removeAction(accion);
        else if (!accion->isSeparator())
            accion->setText(titulo);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
}

void ctlNumero::mouseReleaseEvent(QMouseEvent *evento)
{
    // The middle button pastes the selection where the platform has one.
    if (evento->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        seleccionarAlSoltar_ = false;
        Pegar(QApplication::clipboard()->text(QClipboard::Selection));
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
    // The press that brought the focus placed the cursor; a drag that selected text stands.
    if (seleccionarAlSoltar_) {
        seleccionarAlSoltar_ = false;
        if (!hasSelectedText())
            selectAll();
    }
}

bool ctlNumero::AceptaArrastre(const QMimeData *datos) const
{
    return !isReadOnly() && datos->hasText() && AceptaPegado(datos->text());
}

void ctlNumero::dragEnterEvent(QDragEnterEvent *evento)
{
    if (!AceptaArrastre(evento->mimeData())) {
        evento->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(evento);
}

void ctlNumero::dragMoveEvent(QDragMoveEvent *evento)
{
    if (!AceptaArrastre(evento->mimeData())) {
        evento->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(evento);
}

void ctlNumero::dropEvent(QDropEvent *evento)
{
    if (!AceptaArrastre(evento->mimeData())) {
        evento->ignore();
        return;
    }
    const QString antes = text();
    QLineEdit::dropEvent(evento);
    if (!QuedaNumero())
        setText(antes);
    else
        SeparadorPegado(evento->mimeData()->text());
}
