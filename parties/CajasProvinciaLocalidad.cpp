#include "CajasProvinciaLocalidad.h"

#include "ListasReferencia.h"
#include "ValidacionAlSalir.h"
#include "modUtiles.h"

#include <QComboBox>
#include <QLineEdit>

using ListasReferencia::Lista;

CajasProvinciaLocalidad::CajasProvinciaLocalidad(QComboBox *provincia, QComboBox *localidad,
    int largoProvincia, int largoLocalidad, QObject *parent)
    : QObject(parent)
    , provincia_(provincia)
    , localidad_(localidad)
{
    Preparar(provincia, largoProvincia);
    Preparar(localidad, largoLocalidad);
    connect(provincia, &QComboBox::activated, this, &CajasProvinciaLocalidad::CargarLocalidades);
}

void CajasProvinciaLocalidad::Preparar(QComboBox *combo, int largo)
{
    combo->setEditable(true);
    // What the user types only looks for an entry: it never becomes one.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    QLineEdit *texto = combo->lineEdit();
    texto->setMaxLength(largo);
    // The boxes are narrower than many names: closed, they show a name from its start.
    modUtiles::MostrarDesdeElPrincipio(combo);
    connect(
        texto, &QLineEdit::textEdited, this, [texto] { modUtiles::ConvertirMayusculas(texto); });
    auto *validacion = new ValidacionAlSalir(combo);
    connect(
        validacion, &ValidacionAlSalir::Validate, this, [this, combo](bool &) { SalirDe(combo); });
}

void CajasProvinciaLocalidad::SalirDe(QComboBox *combo)
{
    const std::optional<int> antes = Elegida(combo);
    const QString texto = combo->currentText();
    modUtiles::BuscarEnCombo(combo, texto, 0, 1, int(texto.size()), QString());
    // The province chosen on leaving its box brings its localities, as a pick does; the same
    // province again keeps the locality the user chose.
    if (combo == provincia_ && Elegida(combo) != antes)
        CargarLocalidades();
}

void CajasProvinciaLocalidad::CargarProvincias()
{
    if (ListasReferencia::CargarOAvisar(provincia_, Lista::Provincias))
        modUtiles::AnchoListaParaEntradas(provincia_);
}

void CajasProvinciaLocalidad::CargarLocalidades()
{
    const std::optional<int> elegida = Elegida(provincia_);
    if (ListasReferencia::CargarOAvisar(localidad_, Lista::Localidades, elegida)) {
        localidad_->setEditText(QString());
        modUtiles::AnchoListaParaEntradas(localidad_);
    }
}

void CajasProvinciaLocalidad::FijarProvincia(int indice)
{
    const std::optional<int> antes = Elegida(provincia_);
    provincia_->setCurrentIndex(indice);
    if (indice < 0)
        provincia_->setEditText(QString());
    if (Elegida(provincia_) != antes)
        CargarLocalidades();
}

std::optional<int> CajasProvinciaLocalidad::Elegida(const QComboBox *combo)
{
    // An entry longer than the box takes shows as much of it as the box holds.
    const int i = combo->currentIndex();
    const int largo = combo->lineEdit() ? combo->lineEdit()->maxLength() : -1;
    if (i < 0 || combo->itemText(i).left(largo) != combo->currentText())
        return std::nullopt;
    return combo->itemData(i).toInt();
}

void CajasProvinciaLocalidad::Seleccionar(
    std::optional<int> provincia, std::optional<int> localidad)
{
    modUtiles::SeleccionarItemData(provincia_, provincia.value_or(-1));
    if (Elegida(provincia_))
        CargarLocalidades();
    modUtiles::SeleccionarItemData(localidad_, localidad.value_or(-1));
}

void CajasProvinciaLocalidad::Completar(std::optional<int> provincia, std::optional<int> localidad)
{
    if (provincia && Elegida(provincia_) != provincia) {
        modUtiles::SeleccionarItemData(provincia_, *provincia);
        CargarLocalidades();
    }
    if (localidad)
        modUtiles::SeleccionarItemData(localidad_, *localidad);
}
