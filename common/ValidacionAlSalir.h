#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The validation step of a control: raised when the focus leaves the control for another
// control of the same window, before the control itself sees the focus go (so its content is
// still as the user left it), and able to keep the focus in it. A refused leaving gives the
// focus straight back, and the click that tried to take it away is swallowed.
class ValidacionAlSalir : public QObject
{
    Q_OBJECT

public:
    explicit ValidacionAlSalir(QWidget *control);
    ~ValidacionAlSalir() override;

signals:
    void Validate(bool &Cancel);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool salir(Qt::FocusReason motivo);
    void comerClic(bool comer);

    QPointer<QWidget> control_;
    bool devolviendo_ = false;
    bool comiendoClic_ = false;
};
