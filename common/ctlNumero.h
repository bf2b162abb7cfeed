#pragma once

#include <QLineEdit>

class QMimeData;
class ValidacionAlSalir;

// The box through which every number is typed and shown. Its number is its text: it lets
// only digits through (the "." key gives the user's decimal separator, and so does the ","
// key where that separator is the comma; there "1.234.567,89" typed is that amount, its
// dots taken as thousands separators), formats the text when the focus leaves it
// (rounded half away from zero to CantidadDecimales decimals), and reads Value and toSQL
// back from the text. Pasted or dropped text gets in only when it is a well-formed number
// for the box.
//
// Enabled here is the box's own: false makes it read-only on the button-face colour, and it
// can still take the focus. Promotable in Designer forms (header "ctlNumero.h").
class ctlNumero : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool PermiteNegativos READ PermiteNegativos WRITE setPermiteNegativos)
    Q_PROPERTY(bool UseSepMiles READ UseSepMiles WRITE setUseSepMiles)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int CantidadDecimales READ CantidadDecimales WRITE setCantidadDecimales)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool Negrita READ Negrita WRITE setNegrita)
    Q_PROPERTY(double Value READ Value WRITE setValue)

public:
    explicit ctlNumero(QWidget *parent = nullptr);

    bool PermiteNegativos() const { return permiteNegativos_; }
    void setPermiteNegativos(bool permite) { permiteNegativos_ = permite; }

    // Takes effect at the next formatting.
    bool UseSepMiles() const { return useSepMiles_; }
    void setUseSepMiles(bool usar) { useSepMiles_ = usar; }

    // The most characters the user may type; 0 = no limit. Formatting may show more.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int largo);

    // The current text is not reformatted.
    int CantidadDecimales() const { return cantidadDecimales_; }
    void setCantidadDecimales(int cant);

    // Empties the text; nothing is formatted.
    void ClearText();

    bool Enabled() const { return !isReadOnly(); }
    void setEnabled(bool habilitado);

    bool Negrita() const { return font().bold(); }
    void setNegrita(bool negrita);

    // The number the text shows: 0 for an empty box. Writing formats at once.
    double Value() const;
    void setValue(double dblValor);

    // The text exactly as shown.
    QString toString() const { return text(); }
    // The number as an SQL literal ("." decimal, no thousands separators); empty for an
    // empty box or a text that is not a number.
    QString toSQL() const;

signals:
    // Each character key after the box's filter (0 = refused); the handler may change it.
    void KeyPress(qint16 &KeyAscii);
    // Before the focus leaves the box for another control, with the text still as typed.
    void Validate(bool &Cancel);
    // After the box has been left and formatted.
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void inputMethodEvent(QInputMethodEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragMoveEvent(QDragMoveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    qint16 FiltrarTecla(qint16 tecla);
    qint16 TeclaSeparador(qint16 tecla, const QString &texto);
    void NuevaEntrada();
    void SeparadorPegado(const QString &pegado);
    void Formatear();
    void Pegar(const QString &pegado);
    bool AceptaPegado(const QString &pegado) const;
    bool AceptaArrastre(const QMimeData *datos) const;
    bool QuedaNumero() const;

    ValidacionAlSalir *validacion_;
    bool permiteNegativos_ = false;
    bool useSepMiles_ = true;
    int maxLength_ = 0;
    int cantidadDecimales_ = 2;
    bool sigueDentro_ = false;
    // Entered by a click: the click's release must not undo the selection made on entering.
    bool seleccionarAlSoltar_ = false;
    // What the separator keys of the current entry have shown (see TeclaSeparador).
    bool separadorDelPunto_ = false;
    bool puntosDeMiles_ = false;
};
