#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QComboBox;

// The province and locality boxes of the party and real-estate editors: editable lists whose
// typed text turns to upper case as it is typed, and that, when the user leaves them, select
// the first entry that begins with their text (an empty box takes the first entry; a text
// that no entry begins with empties the box). The localities are those of the province the
// box shows, however it was chosen: picked by the user, selected on leaving the box or set by
// the program; with no province, every locality. Each box takes no more characters than the
// column it is stored in holds: an entry with a longer name shows, and is stored, cut to that
// width; the lists they drop show every entry whole.
class CajasProvinciaLocalidad : public QObject
{
    Q_OBJECT

public:
    CajasProvinciaLocalidad(QComboBox *provincia, QComboBox *localidad, int largoProvincia,
        int largoLocalidad, QObject *parent = nullptr);

    void CargarProvincias();
    // Refills the localities for the selected province (all of them when none is selected);
    // no locality stays selected.
    void CargarLocalidades();

    // Selects the province at `indice` of its list (none, the box emptied, for -1) as the
    // program does for the user; another province than the one shown brings its localities,
    // as the user's own choice does.
    void FijarProvincia(int indice);

    // The entry a box shows: an entry is selected and the box holds its text.
    static std::optional<int> Elegida(const QComboBox *combo);

    // Selects the province with that id, fills its localities and selects the locality with
    // that id, in that order; a missing id leaves its box without a selection.
    void Seleccionar(std::optional<int> provincia, std::optional<int> localidad);

    // Selects only what is given: a missing id leaves its box as the user left it. Another
    // province than the one chosen brings its own localities first, so that no locality of
    // the previous province stays beside it.
    void Completar(std::optional<int> provincia, std::optional<int> localidad);

private:
    void Preparar(QComboBox *combo, int largo);
    void SalirDe(QComboBox *combo);

    QPointer<QComboBox> provincia_;
    QPointer<QComboBox> localidad_;
};
