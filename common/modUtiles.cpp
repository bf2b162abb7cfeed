#include "modUtiles.h"

#include "Aplicacion.h"
#include "FormatoNumero.h"
#include "Ventanas.h"
#include "ctlNumero.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

namespace modUtiles {

namespace {

// Writes every maximal run of apostrophes as `reemplazo`.
QString ReemplazarRachasDeComillas(const QString &texto, const QString &reemplazo)
{
    QString resultado;
    resultado.reserve(texto.size() + 8);
    for (qsizetype i = 0; i < texto.size();) {
        if (texto[i] != QLatin1Char('\'')) {
            resultado += texto[i++];
            continue;
        }
        resultado += reemplazo;
        while (i < texto.size() && texto[i] == QLatin1Char('\''))
            ++i;
    }
    return resultado;
}

// Keeps a grid's columns readable: each as wide as its width in twips asked, and wider where
// its heading or a cell needs it in the grid's font; a column the user resized keeps the
// user's width when the grid is laid out again with the same headings.
class AnchosColumnas : public QObject
{
public:
    static AnchosColumnas *De(QTableView *grilla)
    {
        for (QObject *hijo : grilla->children()) {
            if (auto *anchos = dynamic_cast<AnchosColumnas *>(hijo))
                return anchos;
        }
        return new AnchosColumnas(grilla);
    }

    void Inicializar(const QStringList &titulos, const QList<int> &anchos)
    {
        if (titulos != titulos_)
            delUsuario_.clear();
        // The widths start again from those asked, so every text is measured again.
        vistos_.clear();
        titulos_ = titulos;
        for (int columna = 0; columna < anchos.size(); ++columna) {
            if (delUsuario_.contains(columna))
                Fijar(columna, delUsuario_.value(columna));
            else if (anchos[columna] >= 0)
                Fijar(columna, anchos[columna]);
            AnchoDelTitulo(columna);
        }
        AnchoDeFilas(0, grilla_->model()->rowCount() - 1);
    }

private:
    explicit AnchosColumnas(QTableView *grilla)
        : QObject(grilla)
        , grilla_(grilla)
    {
        connect(grilla->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int columna, int, int ancho) {
                if (!fijando_)
                    delUsuario_.insert(columna, ancho);
            });
        connect(grilla->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &desde, const QModelIndex &hasta) {
                for (int columna = desde.column(); columna <= hasta.column(); ++columna) {
                    for (int fila = desde.row(); fila <= hasta.row(); ++fila)
                        AnchoDeCelda(fila, columna);
                }
            });
        // A grid over a query gets its rows in batches, not cell by cell.
        connect(grilla->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int desde, int hasta) { AnchoDeFilas(desde, hasta); });
    }

    void AnchoDeFilas(int desde, int hasta)
    {
        for (int columna = 0; columna < grilla_->model()->columnCount(); ++columna) {
            for (int fila = desde; fila <= hasta; ++fila)
                AnchoDeCelda(fila, columna);
        }
    }

    void Fijar(int columna, int ancho)
    {
        fijando_ = true;
        grilla_->setColumnWidth(columna, ancho);
        fijando_ = false;
    }

    void Ensanchar(int columna, int necesario)
    {
        if (!delUsuario_.contains(columna) && necesario > grilla_->columnWidth(columna))
            Fijar(columna, necesario);
    }

    void AnchoDelTitulo(int columna)
    {
        if (const int necesario = modUtiles::AnchoDelTitulo(grilla_, columna))
            Ensanchar(columna, necesario);
    }

    void AnchoDeCelda(int fila, int columna)
    {
        const QModelIndex celda = grilla_->model()->index(fila, columna);
        const QString texto = celda.data(Qt::DisplayRole).toString();
        if (texto.isEmpty() || delUsuario_.contains(columna))
            return;
        // Columns only grow, so a text seen once fits for good: a list read whole repeats its
        // agents, years and states thousands of times, and each is measured once.
        QSet<QString> &vistos = vistos_[columna];
        if (vistos.contains(texto))
            return;
        vistos.insert(texto);
        // Most cells fit by far: the painter's measure below is kept for the others, so that
        // a list of thousands of rows is not slowed down.
        const int margen = 2
            * (grilla_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grilla_) + 1);
        if (grilla_->fontMetrics().horizontalAdvance(texto) + 2 * margen + 2
            < grilla_->columnWidth(columna))
            return;
        // What the grid's own painter needs for the text on one line, its margins included,
        // and the grid line.
        QStyleOptionViewItem opcion;
        opcion.initFrom(grilla_->viewport());
        opcion.font = grilla_->font();
        opcion.fontMetrics = grilla_->fontMetrics();
        opcion.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        Ensanchar(
            columna, grilla_->itemDelegateForIndex(celda)->sizeHint(opcion, celda).width() + 2);
    }

    QTableView *grilla_;
    QStringList titulos_;
    QHash<int, int> delUsuario_;
    QHash<int, QSet<QString>> vistos_;
    bool fijando_ = false;
};

} // namespace

void ConvertirMayusculas(QLineEdit *control)
{
    const int caret = control->cursorPosition();
    const QString mayusculas = QLocale::system().toUpper(control->text());
    // Setting the same text again would only lose the undo history.
    if (mayusculas != control->text())
        control->setText(mayusculas);
    control->setCursorPosition(caret);
}

QString QuitarEspaciosDobles(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio] == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto[fin - 1] == QLatin1Char(' '))
        --fin;
    QString resultado;
    for (qsizetype i = inicio; i < fin; ++i) {
        if (texto[i] == QLatin1Char(' ') && resultado.endsWith(QLatin1Char(' ')))
            continue;
        resultado += texto[i];
    }
    return resultado;
}

void InicializarGrilla(
    QTableWidget *grilla, const QStringList &titulos, const QList<int> &anchosTwips)
{
    grilla->hide();
    grilla->clear();
    grilla->setRowCount(0);
    grilla->setColumnCount(int(titulos.size()));
    grilla->setHorizontalHeaderLabels(titulos);
    QList<int> anchos;
    for (int i = 0; i < titulos.size(); ++i)
        anchos << (i < anchosTwips.size() ? Pixeles(anchosTwips[i]) : -1);
    AnchosColumnas::De(grilla)->Inicializar(titulos, anchos);
    // A column of width 0 holds a value the code reads (a key) and the user never sees.
    for (int i = 0; i < anchos.size(); ++i)
        grilla->setColumnHidden(i, anchos[i] == 0);
    grilla->setCurrentCell(-1, -1);
}

int AnchoDelTitulo(const QTableView *grilla, int columna)
{
    const QString titulo
        = grilla->model()->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
    if (titulo.isEmpty())
        return 0;
    const QHeaderView *encabezado = grilla->horizontalHeader();
    const int margen
        = encabezado->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, encabezado);
    // The header's own measure of the heading, where its style asks for more room.
    return qMax(encabezado->fontMetrics().horizontalAdvance(titulo) + 2 * margen + 2,
        encabezado->sectionSizeHint(columna));
}

void AnchosDeColumnas(QTableView *grilla, const QList<int> &anchosTwips)
{
    QStringList titulos;
    QList<int> anchos;
    for (int i = 0; i < grilla->model()->columnCount(); ++i) {
        titulos << grilla->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        anchos << (i < anchosTwips.size() && anchosTwips[i] >= 0 ? Pixeles(anchosTwips[i]) : -1);
    }
    AnchosColumnas::De(grilla)->Inicializar(titulos, anchos);
}

QString DuplicarComillas(const QString &texto)
{
    return ReemplazarRachasDeComillas(texto, QStringLiteral("''"));
}

QString QuitarComillasDobles(const QString &texto)
{
    return ReemplazarRachasDeComillas(texto, QStringLiteral("'"));
}

void PintarFondo(QWidget *control, bool habilitado)
{
    const QPalette sistema = QApplication::palette(control);
    const QBrush fondo = sistema.brush(habilitado ? QPalette::Base : QPalette::Button);
    QPalette paleta = control->palette();
    for (QPalette::ColorGroup grupo : { QPalette::Active, QPalette::Inactive })
        paleta.setBrush(grupo, QPalette::Base, fondo);
    // An enabled box inside a frame that gets disabled still looks disabled.
    paleta.setBrush(QPalette::Disabled, QPalette::Base,
        habilitado ? sistema.brush(QPalette::Disabled, QPalette::Base) : fondo);
    control->setPalette(paleta);
}

void HabilitarTexto(QLineEdit *control, bool habilitado)
{
    if (auto *numero = qobject_cast<ctlNumero *>(control)) {
        numero->setEnabled(habilitado);
        return;
    }
    PintarFondo(control, habilitado);
    control->setEnabled(habilitado);
}

void HabilitarCombo(QComboBox *combo, bool habilitado)
{
    PintarFondo(combo, habilitado);
    combo->setEnabled(habilitado);
}

void AnchoParaTexto(QLineEdit *caja, const QString &muestra)
{
    QStyleOptionFrame opcion;
    opcion.initFrom(caja);
    opcion.lineWidth = caja->hasFrame()
        ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja)
        : 0;
    const QMargins margenes = caja->textMargins();
    // The text area keeps a small margin of its own on each side (two pixels in Qt's line
    // edits), besides the frame and the style's padding.
    const QSize texto(
        caja->fontMetrics().horizontalAdvance(muestra) + margenes.left() + margenes.right() + 4,
        caja->fontMetrics().height());
    const QSize necesario
        = caja->style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, texto, caja);
    caja->setMinimumWidth(qMax(caja->minimumWidth(), necesario.width()));
}

void AnchoListaParaEntradas(QComboBox *combo)
{
    QAbstractItemView *lista = combo->view();
    if (combo->count() == 0) {
        lista->setMinimumWidth(0);
        return;
    }
    // The entries' own width as the list paints them, with the frame and a scroll bar that a
    // long list shows beside them.
    const int entradas = lista->sizeHintForColumn(0);
    const int barra = lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
    lista->setMinimumWidth(
        entradas + 2 * lista->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + barra);
}

namespace {

// Puts the caret of a text box at its start once the focus leaves it for another control. Its
// own list taking the keys, or another window, give the box back as the user left it.
class PrincipioAlSalir : public QObject
{
public:
    explicit PrincipioAlSalir(QLineEdit *caja)
        : QObject(caja)
        , caja_(caja)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::FocusOut)
            return false;
        if (Aplicacion::SalidaHaciaOtroControl(static_cast<QFocusEvent *>(evento)->reason()))
            caja_->setCursorPosition(0);
        return false;
    }

private:
    QLineEdit *caja_;
};

} // namespace

void MostrarDesdeElPrincipio(QLineEdit *caja)
{
    // A text box scrolls to keep its caret in sight, and setText leaves the caret after the
    // last letter: a text wider than the box would show its end, cut at its start.
    QObject::connect(caja, &QLineEdit::textChanged, caja, [caja](const QString &texto) {
        // A text set whole leaves the box without undo history; what the user typed, pasted or
        // undid leaves some. A change announced after the text moved on (a handler of the
        // user's typing rewrote it) is past.
        if (texto == caja->text() && !caja->isUndoAvailable() && !caja->isRedoAvailable())
            caja->setCursorPosition(0);
    });
    // The focus events reach the control the box passes its focus to: an editable combo box
    // takes them for its text box.
    QWidget *foco = caja;
    while (foco->focusProxy())
        foco = foco->focusProxy();
    foco->installEventFilter(new PrincipioAlSalir(caja));
}

void MostrarDesdeElPrincipio(QComboBox *combo)
{
    // A closed list that cannot be typed in paints its entry from the start by itself.
    QLineEdit *caja = combo->lineEdit();
    if (!caja)
        return;
    MostrarDesdeElPrincipio(caja);
    // The entry the box already shows, chosen again, leaves the caret after its last letter
    // without a change of text to announce it.
    QObject::connect(combo, &QComboBox::activated, caja, [caja] { caja->setCursorPosition(0); });
}

void SeleccionarItemData(QComboBox *combo, int valor)
{
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i) {
        bool esNumero = false;
        const qlonglong dato = combo->itemData(i).toLongLong(&esNumero);
        if (esNumero && dato == valor) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void SeleccionarTextoCombo(QComboBox *combo, const QString &texto)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == texto) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void BuscarEnCombo(
    QComboBox *combo, const QString &texto, int modo, int inicio, int largo, const QString &formato)
{
    const QString buscado = formato.isEmpty()
        ? texto
        : FormatoNumero::FormatearConPatron(texto, formato, FormatoNumero::DelUsuario());
    const qsizetype desde = qMax(inicio, 1) - 1;

    auto coincide = [&](const QString &item) {
        switch (modo) {
        case 0:
            // Past the end the slice is empty, and equals only an empty text.
            return largo >= 0 && item.mid(desde, largo) == buscado;
        case 1:
            if (item.isEmpty() || desde > item.size())
                return false;
            return item.indexOf(buscado, desde) >= 0;
        default:
            return false;
        }
    };

    for (int i = 0; i < combo->count(); ++i) {
        if (coincide(combo->itemText(i))) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

void CentrarFormulario(QWidget *ventana, bool ajustarAPrincipal)
{
    // Inside the main window the frame is what is colocada and sized.
    auto *marco = qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
    QWidget *colocada = marco ? static_cast<QWidget *>(marco) : ventana;

    if (ajustarAPrincipal) {
        QMdiArea *area = Ventanas::Area();
        if (!area)
            return;
        const QWidget *principal = area->window();
        QSize tamano(principal->width() - Pixeles(700), principal->height() - Pixeles(1200));
        // Never larger than the area, so that nothing of the window is cut off.
        tamano = tamano.boundedTo(area->viewport()->size()).expandedTo(QSize(0, 0));
        colocada->resize(tamano);
        colocada->move(marco ? QPoint(0, 0) : area->viewport()->mapToGlobal(QPoint(0, 0)));
        return;
    }

    const QScreen *pantalla
        = colocada->screen() ? colocada->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QSize tamanoPantalla = pantalla->geometry().size();
    const QSize tamano = colocada->frameGeometry().size();
    const int izquierda = tamanoPantalla.width() / 2 - tamano.width() / 2;
    const int arriba = (tamanoPantalla.height() - Pixeles(500)) / 2 - tamano.height() / 2;
    // Never above or left of the screen, so that the title bar can be reached.
    colocada->move(qMax(izquierda, 0), qMax(arriba, 0));
}

QWidget *VentanaDe(QWidget *control)
{
    // With no control, no window: not the child window the user is in.
    return control ? Ventanas::VentanaDe(control) : nullptr;
}

bool ValidarCUIT(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    }
    if (digitos.size() != 11)
        return false;

    static const QList<int> prefijos = { 20, 23, 24, 27, 30, 33, 34 };
    if (!prefijos.contains(digitos.left(2).toInt()))
        return false;

    static const int pesos[10] = { 5, 4, 3, 2, 7, 6, 5, 4, 3, 2 };
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += digitos[i].digitValue() * pesos[i];
    const int resto = suma % 11;
    int verificador = resto == 0 ? 0 : 11 - resto;
    if (verificador == 10)
        verificador = 9;
    return digitos[10].digitValue() == verificador;
}

} // namespace modUtiles
