#pragma once

#include "VentanaLlamada.h"
#include "Ventanas.h"

class QLineEdit;

// Brings `ventana`, the window the user came from, forward again once the window now closing
// is gone: the main window's area would otherwise pick the next window by its own order, maybe
// one that is still disabled. Coming back, the window re-reads what changed (Form_Activate).
void VolverA(QWidget *ventana);

// Base of the party and real-estate editors. The opener writes the deed (declaration number
// and deed row) into their two read-only key boxes, then calls Operacion with a mode and a
// key, sets itself as the caller and shows the window. A caller that is the deed editor
// (EscrituraLlamadora) is kept disabled while the editor is open.
class EditorDeEscritura : public VentanaLlamada
{
    Q_OBJECT

public:
    void setTxtDJ_nro(const QString &nro);
    void setTxtRenglonDJ(const QString &renglon);
    QString txtDJ_nro() const;
    QString txtRenglonDJ() const;

    // Mode 1: a new record (the key is not used); mode 2: the record with that key.
    virtual void Operacion(int op, int id) = 0;

    // Opens editor T for the deed, as the deed editor's toolbars do: the single window of its
    // class, its key boxes, Operacion, the caller, shown.
    template <class T>
    static T *Abrir(QWidget *llamador, const QString &nro, const QString &renglon, int op, int id)
    {
        T *editor = Ventanas::Instancia<T>();
        editor->setTxtDJ_nro(nro);
        editor->setTxtRenglonDJ(renglon);
        editor->Operacion(op, id);
        editor->setLlamador(llamador);
        Ventanas::Mostrar(editor);
        return editor;
    }

protected:
    explicit EditorDeEscritura(QWidget *parent = nullptr);

    // The window's key boxes, once its form is set up; they show as read-only.
    void FijarCajasClave(QLineEdit *nro, QLineEdit *renglon);

    bool DeshabilitaLlamador() const override;
    void AlDescargar() override;

private:
    QLineEdit *nro_ = nullptr;
    QLineEdit *renglon_ = nullptr;
};
