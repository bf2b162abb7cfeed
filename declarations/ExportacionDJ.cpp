#include "ExportacionDJ.h"

#include "ArchivoCompleto.h"
#include "ArchivosDJ.h"
#include "BloqueoDJ.h"
#include "CMD5.h"
#include "CursorEspera.h"
#include "Dialogos.h"
#include "EntregaDJ.h"
#include "ErroresBD.h"
#include "RegistrosExportacion.h"
#include "TransaccionBD.h"
#include "Windows1252.h"
#include "deUXA.h"
#include "frmReportes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ExportacionDJ {
namespace {

using RegistrosExportacion::Fila;
using RegistrosExportacion::Registro;

const QString TituloIncompleta = QStringLiteral("Declaraciones Juradas - DJ incompleta");
const QString TituloVerificar = QStringLiteral("Verificar DJ completa");
const QString Incompleta = QStringLiteral("La declaración jurada está incompleta.");

QString TituloEmitir(const QString &nro)
{
    return QStringLiteral("Emitir DJ ") + nro;
}

// A message of the issue, under its title.
void Avisar(const QString &nro, const QString &texto, QWidget *padre)
{
    Dialogos::mensaje(texto, TituloEmitir(nro), QMessageBox::Information, QMessageBox::Ok,
        QMessageBox::NoButton, padre);
}

// A read-only query on the program's connection with the declaration's number bound to
// every placeholder.
bool Consultar(QSqlQuery &consulta, const QString &sql, const QString &nro)
{
    consulta.setForwardOnly(true);
    if (!consulta.prepare(sql))
        return false;
    for (int i = 0; i < sql.count(u'?'); ++i)
        consulta.addBindValue(nro);
    return consulta.exec();
}

// ---------------------------------------------------------------------------------------------
// Completeness check

const QString SqlNumerosEscrituras
    = QStringLiteral(" select SEDD_ESCRITURA_NRO from SEL_TB_UXA_DETDJ "
                     " where SEDJ_NRO=? "
                     " and SEDD_ESTADO<>'E' "
                     " order by SEDD_ESCRITURA_NRO");

const QString SqlAlcanzadasSinOperacion
    = QStringLiteral(" select * from SEL_TB_UXA_DETDJ as D "
                     " where  SEDJ_NRO=? "
                     " and SEDD_ALCANZADO='S' and SEDD_ESTADO='P' "
                     " and not exists ( select * from SEL_TB_UXA_INS_OPERACIONES as O "
                     " where D.SEDJ_NRO=O.SEDJ_NRO and D.SEDD_ID=O.SEDD_ID) ");

const QString SqlTestimonios = QStringLiteral(
    " select SEDD_ID, SEDD_ESCRITURA_NRO, SEDD_FNAME_TESTIMONIO, REQUIERE_TESTIMONIO"
    " from SEL_VW_DJ_DETALLE "
    "  where SEDJ_NRO=?  and  SEDD_ESTADO='P' "
    "  order by SEDD_ESCRITURA_NRO ");

// Each check leaves in *falta the message that says what is missing (empty when nothing is),
// and answers false when it could not run.

bool VerificarNumeracion(const QString &nro, QSqlQuery &consulta, QString *falta)
{
    if (!Consultar(consulta, SqlNumerosEscrituras, nro))
        return false;
    QStringList lista;
    bool primero = true;
    qint64 anterior = 0;
    while (consulta.next()) {
        const QVariant valor = consulta.value(0);
        if (valor.isNull())
            continue;
        const qint64 actual = valor.toLongLong();
        if (!primero)
            for (qint64 n = anterior + 1; n < actual; ++n)
                lista << QString::number(n);
        primero = false;
        anterior = actual;
    }
    if (!lista.isEmpty())
        *falta = Incompleta + QStringLiteral("\nFaltan declarar las escrituras Nº: ")
            + lista.join(QStringLiteral(", "));
    return !consulta.lastError().isValid();
}

bool VerificarOperaciones(const QString &nro, QSqlQuery &consulta, QString *falta)
{
    if (!Consultar(consulta, SqlAlcanzadasSinOperacion, nro))
        return false;
    if (consulta.next())
        *falta = Incompleta
            + QStringLiteral("\nHay escrituras alcanzadas no anuladas a las cuales les falta "
                             "cargar la operación.");
    return !consulta.lastError().isValid();
}

bool VerificarTestimonios(const QString &nro, QSqlQuery &consulta, QString *falta)
{
    if (!Consultar(consulta, SqlTestimonios, nro))
        return false;
    QStringList sinArchivo;
    QStringList inexistentes;
    while (consulta.next()) {
        const QVariant requiere = consulta.value(QStringLiteral("REQUIERE_TESTIMONIO"));
        if (requiere.isNull() || requiere.toDouble() == 0)
            continue;
        const QString escritura = consulta.value(QStringLiteral("SEDD_ESCRITURA_NRO")).toString();
        // The path as the deed editor stored it, as packaging reads it: what passes here is
        // what gets packed. Apostrophes doubled by older versions were undone by the update.
        const QString ruta = consulta.value(QStringLiteral("SEDD_FNAME_TESTIMONIO")).toString();
        if (ruta.trimmed().isEmpty())
            sinArchivo << escritura;
        else if (!QFileInfo(ruta).isFile())
            inexistentes << escritura;
    }
    if (!sinArchivo.isEmpty() || !inexistentes.isEmpty()) {
        *falta = QStringLiteral("La declaración jurada está incompleta. Faltan testimonios\n\n");
        if (!sinArchivo.isEmpty())
            *falta += QStringLiteral("Escrituras que no tienen archivo: ")
                + sinArchivo.join(QStringLiteral(", ")) + QStringLiteral("\n\n");
        if (!inexistentes.isEmpty())
            *falta += QStringLiteral("Escrituras cuyo archivo no existe: ")
                + inexistentes.join(QStringLiteral(", "));
    }
    return !consulta.lastError().isValid();
}

void AvisarIncompleta(const QString &texto, QWidget *padre)
{
    Dialogos::mensaje(texto, TituloIncompleta, QMessageBox::Information, QMessageBox::Ok,
        QMessageBox::NoButton, padre);
}

// ---------------------------------------------------------------------------------------------
// Export file

const QString SqlCabecera = QStringLiteral("select * from SEL_TB_UXA_CABDJ where SEDJ_NRO=?");

const QString SqlEscrituras = QStringLiteral(
    "select D1.*, CASE WHEN NOA.SNAD_DESCRIPCION='Otro' THEN D1.SNAD_DESC_OTRO"
    " ELSE NOA.SNAD_DESCRIPCION END as NOA_DESC "
    " from (select d.*, m.MAX_SCRT_NRO from SEL_TB_UXA_DETDJ d left join SEL_VW_MAX_COMPROB m"
    " on d.SEDJ_NRO=m.SEDJ_NRO AND d.SEDD_ID=m.SEDD_ID where d.SEDJ_NRO=?) as D1"
    " left join SEL_TB_NO_ALCANZADOS_DESC as NOA"
    " on D1.SNAD_ID=NOA.SNAD_ID"
    " order by D1.SEDD_ID");

// Rows that share the sort key follow their own key, so that the file is the same every time.
struct TipoDetalle {
    const char *sql;
    Registro (*construir)(const Fila &);
    bool finDeLineaEnDigesto;
};

const TipoDetalle Detalles[] = {
    { "select * from SEL_TB_UXA_INS_PARTES where SEDJ_NRO=? order by SEDD_ID, SPIN_ID",
        RegistrosExportacion::Participante, false },
    { "select * from SEL_TB_UXA_INS_INMUEBLES where SEDJ_NRO=? order by SEDD_ID, SEII_ID",
        RegistrosExportacion::Inmueble, true },
    { "select * from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO=? order by SEDD_ID, SEDO_ID",
        RegistrosExportacion::Operacion, false },
    { "select * from SEL_TB_UXA_INS_ROLES where SEDJ_NRO=? order by SEDD_ID, SEDO_ID, SPIN_ID",
        RegistrosExportacion::Rol, false },
    { "select * from SEL_TB_UXA_INS_VC where SEDJ_NRO=? order by SEDD_ID, SEDO_ID, SVCI_ID",
        RegistrosExportacion::ValorContractual, false },
    { "select * from SEL_TB_UXA_DJ_TESTIMONIOS where SEDJ_NRO=? order by SEDD_ID, rowid",
        RegistrosExportacion::Testimonio, false },
};

const QString FinDeLinea = QStringLiteral("\r\n");

// The rows of a query by column name, the names read once per query.
class Filas
{
public:
    explicit Filas(QSqlQuery &consulta)
        : consulta_(consulta)
    {
        const QSqlRecord registro = consulta.record();
        for (int i = 0; i < registro.count(); ++i)
            nombres_ << registro.fieldName(i);
    }

    // The same row object is filled again for every row: its slots are found once.
    bool siguiente(Fila *fila)
    {
        if (!consulta_.next())
            return false;
        if (fila != fila_) {
            fila_ = fila;
            *fila = Fila();
            fila->reserve(nombres_.size());
            valores_.clear();
            for (const QString &nombre : std::as_const(nombres_))
                valores_ << &(*fila)[nombre];
        }
        for (int i = 0; i < valores_.size(); ++i)
            *valores_[i] = consulta_.value(i);
        return true;
    }

private:
    QSqlQuery &consulta_;
    QStringList nombres_;
    Fila *fila_ = nullptr;
    QList<QVariant *> valores_;
};

// The file's text and the digest text, record by record; stops at the first failure, which it
// words for the user without showing it.
class Exportacion
{
public:
    explicit Exportacion(const QString &nro)
        : nro_(nro)
    {
    }

    // False when the export cannot go on: a failure, told by error(), or no declaration.
    bool leer()
    {
        const bool leida = leerRegistros();
        unir();
        return leida;
    }

    const QString &texto() const { return texto_; }
    // The integrity code: the MD5 of the digest text, in capitals.
    QString codigo() const { return CMD5().MD5(digesto_).toUpper(); }
    // Why leer() stopped, in Spanish; empty when the declaration is not there.
    const QString &error() const { return error_; }
    // Whether it stopped because the database could not be read.
    bool errorDeLaBase() const { return deLaBase_; }

private:
    bool leerRegistros()
    {
        QSqlQuery consulta(deUXA::cnUxa());
        if (!Consultar(consulta, SqlCabecera, nro_))
            return errorBD(consulta.lastError());
        Fila fila;
        if (!Filas(consulta).siguiente(&fila))
            return false;
        if (!agregar(RegistrosExportacion::Cabecera(fila), QVariant(), false))
            return false;
        consulta.finish();

        if (!Consultar(consulta, SqlEscrituras, nro_))
            return errorBD(consulta.lastError());
        bool hayEscrituras = false;
        for (Filas escrituras(consulta); escrituras.siguiente(&fila);) {
            hayEscrituras = true;
            const QVariant renglon = fila.value(QStringLiteral("SEDD_ID"));
            escrituras_.insert(
                renglon.toLongLong(), fila.value(QStringLiteral("SEDD_ESCRITURA_NRO")).toString());
            if (!agregar(RegistrosExportacion::Escritura(fila), renglon, false))
                return false;
        }
        if (consulta.lastError().isValid())
            return errorBD(consulta.lastError());
        consulta.finish();
        // A declaration without deeds has no records below them, whatever rows carry its number.
        if (!hayEscrituras)
            return true;

        for (const TipoDetalle &tipo : Detalles) {
            if (!Consultar(consulta, QLatin1String(tipo.sql), nro_))
                return errorBD(consulta.lastError());
            for (Filas filas(consulta); filas.siguiente(&fila);) {
                if (!agregar(tipo.construir(fila), fila.value(QStringLiteral("SEDD_ID")),
                        tipo.finDeLineaEnDigesto))
                    return false;
            }
            if (consulta.lastError().isValid())
                return errorBD(consulta.lastError());
            consulta.finish();
        }
        return true;
    }

    bool agregar(const Registro &registro, const QVariant &renglon, bool finDeLineaEnDigesto)
    {
        if (registro.error) {
            QString escritura;
            if (!renglon.isNull()) {
                const QString numero = escrituras_.value(renglon.toLongLong());
                escritura = numero.isEmpty()
                    ? QStringLiteral(" del renglón %1").arg(renglon.toString())
                    : QStringLiteral(" de la escritura Nº %1").arg(numero);
            }
            error_ = QStringLiteral("No se puede generar el archivo de la DJ %1: en el registro de "
                                    "%2%3, el campo %4 %5.")
                         .arg(nro_, registro.error->registro, escritura, registro.error->campo,
                             registro.error->motivo);
            return false;
        }
        largoTexto_ += registro.texto.size() + FinDeLinea.size();
        registros_.append({ registro.texto, finDeLineaEnDigesto });
        return true;
    }

    // The file's text and the digest's, from the records read: each made at its whole size at
    // once, so that a large declaration is not copied over and over as it grows.
    void unir()
    {
        texto_.reserve(largoTexto_);
        digesto_.reserve(largoTexto_);
        for (const auto &[texto, finDeLineaEnDigesto] : std::as_const(registros_)) {
            texto_ += texto;
            texto_ += FinDeLinea;
            digesto_ += texto;
            if (finDeLineaEnDigesto)
                digesto_ += FinDeLinea;
        }
        registros_.clear();
    }

    bool errorBD(const QSqlError &error)
    {
        error_ = ErroresBD::Mensaje(error);
        deLaBase_ = true;
        return false;
    }

    QString nro_;
    QString error_;
    bool deLaBase_ = false;
    QList<std::pair<QString, bool>> registros_;
    qsizetype largoTexto_ = 0;
    QString texto_;
    QString digesto_;
    QHash<qint64, QString> escrituras_;
};

const QString SqlCodigoGuardado
    = QStringLiteral("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?");

// Where the database stands now for the program's connection; not known when the engine does
// not say. Inside a transaction it is where the rows that transaction reads stand.
EstadoBD EstadoActual()
{
    EstadoBD estado;
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral("PRAGMA data_version")) || !consulta.next())
        return estado;
    estado.version = consulta.value(0).toLongLong();
    estado.cambios = deUXA::cambiosPropios();
    estado.conocido = true;
    return estado;
}

const QString Cancelada = QStringLiteral("Error: Se canceló la emisión de la declaracion jurada");

QString NombreArchivoDJ(const QString &nro)
{
    return QStringLiteral("SUXA") + nro + QStringLiteral(".txt");
}

} // namespace

bool VerificarDJCompleta(const QString &nro, QWidget *padre)
{
    QSqlQuery consulta(deUXA::cnUxa());
    // In this order: the testimonies are asked for only once the operations are complete.
    for (const auto verificar :
        { VerificarNumeracion, VerificarOperaciones, VerificarTestimonios }) {
        QString falta;
        if (!verificar(nro, consulta, &falta)) {
            // A check that could not run never lets the declaration through.
            Dialogos::mensaje(ErroresBD::Texto(consulta.lastError()), TituloVerificar,
                QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, padre);
            return false;
        }
        if (!falta.isEmpty()) {
            AvisarIncompleta(falta, padre);
            return false;
        }
        consulta.finish();
    }
    return true;
}

ArchivoDJ GenerarArchivoDJ(const QString &nro, QWidget *padre)
{
    ArchivoDJ resultado;
    if (nro.isEmpty())
        return resultado;
    const auto avisar = [&](const QString &texto) {
        Dialogos::mensaje(texto, TituloEmitir(nro), QMessageBox::Warning, QMessageBox::Ok,
            QMessageBox::NoButton, padre);
        return resultado;
    };
    resultado.ruta = QDir(ArchivosDJ::CarpetaDJ(nro)).filePath(NombreArchivoDJ(nro));
    QString error;
    // The file goes through the declaration's folder as opened now, never through a link.
    const Carpeta carpeta = ArchivosDJ::AbrirCarpetaDJ(nro, true, &error);
    if (!carpeta.valida())
        return avisar(error);
    // What an export killed half way (a power cut) left hidden in the folder goes with this one.
    ArchivoCompleto::BorrarAbandonados(carpeta);
    // The new file takes the earlier one's place only together with its code: until the code is
    // stored both stay as they were.
    ArchivoCompleto archivo(carpeta, NombreArchivoDJ(nro));
    if (!archivo.abrir())
        return avisar(archivo.error());

    // Where the database stands before the rows are read: when it still stands there as the
    // code is stored, the rows exported are those stored with the code, and the checks before
    // the archive is delivered and the paper printed need not export again while it stays.
    const EstadoBD antes = EstadoActual();
    Exportacion exportacion(nro);
    // Without its header there is no declaration to export: no code, and no file.
    if (!exportacion.leer())
        return exportacion.error().isEmpty() ? resultado : avisar(exportacion.error());
    const auto bytes = Windows1252::Codificar(exportacion.texto());
    if (!bytes)
        return avisar(QStringLiteral("No se pudo escribir el archivo %1: hay caracteres sin "
                                     "representación")
                          .arg(QDir::toNativeSeparators(resultado.ruta)));
    if (!archivo.escribir(*bytes) || !archivo.terminar())
        return avisar(archivo.error());

    const QString codigo = exportacion.codigo();
    TransaccionBD transaccion;
    QSqlQuery guardar(deUXA::cnUxa());
    if (!transaccion.iniciada()
        || !guardar.prepare(
            QStringLiteral("update SEL_TB_UXA_CABDJ  set SEDJ_MD5=?  where SEDJ_NRO=?")))
        return avisar(ErroresBD::Mensaje(
            transaccion.iniciada() ? guardar.lastError() : transaccion.ultimoError()));
    guardar.addBindValue(codigo);
    guardar.addBindValue(nro);
    const qint64 cambiosPrevios = deUXA::cambiosPropios();
    if (!guardar.exec())
        return avisar(ErroresBD::Mensaje(guardar.lastError()));
    // Read only now: a read before the update would make the transaction give up at once, instead
    // of waiting, when another connection is saving. Its count holds the update's own row and
    // nothing else (no row a trigger wrote); the commit changes neither count.
    const EstadoBD guardado = EstadoActual();
    const bool sinOtrosCambios = antes.conocido && guardado.version == antes.version
        && cambiosPrevios == antes.cambios
        && guardado.cambios == cambiosPrevios + guardar.numRowsAffected();
    if (!archivo.reemplazar(true))
        return avisar(archivo.error());
    if (!transaccion.confirmar()) {
        // The file on disk must match the code stored with the declaration.
        archivo.restaurar();
        return avisar(ErroresBD::Mensaje(transaccion.ultimoError()));
    }
    archivo.confirmar();
    resultado.codigo = codigo;
    resultado.bytes = *bytes;
    if (sinOtrosCambios)
        resultado.estado = guardado;
    return resultado;
}

QString CambioDesdeLaExportacion(const QString &nro, const ArchivoDJ &exportado)
{
    const QString cambiada
        = QStringLiteral("La DJ %1 fue modificada en otra ventana o en otra copia del programa "
                         "mientras se emitía: el archivo comprimido y la DJ impresa no "
                         "coincidirían. Emita la DJ nuevamente.")
              .arg(nro);
    // The code stored, where the database stands and the rows are read in one transaction, so
    // that they are of one state whatever other connections save meanwhile. It only reads: it
    // is let go unconfirmed.
    TransaccionBD lectura;
    if (!lectura.iniciada())
        return ErroresBD::Mensaje(lectura.ultimoError());
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Consultar(consulta, SqlCodigoGuardado, nro))
        return ErroresBD::Mensaje(consulta.lastError());
    if (!consulta.next())
        return consulta.lastError().isValid() ? ErroresBD::Mensaje(consulta.lastError()) : cambiada;
    if (consulta.value(0).toString() != exportado.codigo)
        return cambiada;
    consulta.finish();
    if (exportado.estado.conocido && EstadoActual() == exportado.estado)
        return QString();
    Exportacion actual(nro);
    if (!actual.leer())
        return actual.errorDeLaBase() ? actual.error() : cambiada;
    const auto bytes = Windows1252::Codificar(actual.texto());
    return bytes && *bytes == exportado.bytes && actual.codigo() == exportado.codigo ? QString()
                                                                                     : cambiada;
}

bool ExportacionVigente(const QString &nro, const ArchivoDJ &exportado, QWidget *padre)
{
    const QString cambio = CambioDesdeLaExportacion(nro, exportado);
    if (cambio.isEmpty())
        return true;
    Avisar(nro, cambio, padre);
    return false;
}

namespace {

// A message and, below it, what the stopped issue took back.
QString ConLoRetirado(const QString &texto, EntregaDJ &entrega)
{
    const QString retirado = entrega.retirar();
    return retirado.isEmpty() ? texto : texto + QStringLiteral("\n\n") + retirado;
}

// After the message that stopped the issue: what it took back, in a message of its own.
// Answers false, as the stopped issue does.
bool RetirarEntrega(const QString &nro, EntregaDJ &entrega, QWidget *padre)
{
    const QString retirado = entrega.retirar();
    if (!retirado.isEmpty())
        Avisar(nro, retirado, padre);
    return false;
}

// ComprimirDJ through `entrega`. When it stops it takes back what it delivered unless that is
// still the declaration's as stored: a save given up or failed leaves data/<nro>/dj.rar and
// testimonios/ for the next attempt.
bool Comprimir(const QString &nro, const ArchivoDJ &exportado, QWidget *padre, EntregaDJ &entrega)
{
    const auto avisar = [&](const QString &texto) {
        Avisar(nro, texto, padre);
        return false;
    };
    QString error;
    bool armado;
    {
        // Copying large testimonies and packing them takes a while on a slow drive.
        CursorEspera espera;
        armado = entrega.armar(exportado, &error);
    }
    if (!armado)
        return avisar(ConLoRetirado(error, entrega));

    const QString nombre = QStringLiteral("SUXA") + nro + QStringLiteral(".rar");
    const QString elegido = Dialogos::guardarArchivo(TituloEmitir(nro),
        QDir::home().filePath(nombre), QStringLiteral("Archivo comprimido (*.rar)"), padre);
    // Whatever name was typed, the archive keeps its own in the chosen folder.
    if (elegido.isEmpty()) {
        // The declaration may have been changed in another window while the dialog was open, or
        // the check may not have been able to read the database: the user reads which.
        const QString cambio = CambioDesdeLaExportacion(nro, exportado);
        if (!cambio.isEmpty())
            return avisar(ConLoRetirado(Cancelada + u'\n' + cambio, entrega));
        entrega.confirmar();
        return avisar(Cancelada);
    }
    // The dialog may have stayed open a long while.
    if (!ExportacionVigente(nro, exportado, padre))
        return RetirarEntrega(nro, entrega, padre);
    bool guardado;
    {
        CursorEspera espera;
        guardado = entrega.guardar(QFileInfo(elegido).absolutePath(), &error);
    }
    if (!guardado) {
        // A copy that fails says why, so that the user can choose another place.
        entrega.confirmar();
        return avisar(Cancelada + u'\n' + error);
    }
    return true;
}

} // namespace

bool ComprimirDJ(const QString &nro, const ArchivoDJ &exportado, QWidget *padre)
{
    EntregaDJ entrega(nro);
    return Comprimir(nro, exportado, padre, entrega);
}

bool EntregarDJ(const QString &nro, const ArchivoDJ &exportado, QWidget *padre)
{
    EntregaDJ entrega(nro);
    if (!Comprimir(nro, exportado, padre, entrega))
        return false;
    // The paper shows the declaration as it is now: it must be the one in the archive.
    if (!ExportacionVigente(nro, exportado, padre))
        return RetirarEntrega(nro, entrega, padre);
    entrega.confirmar();
    return true;
}

QString EmitirDJ(const QString &nro, QWidget *padre)
{
    // One issue of the declaration at a time: a second one is told at once, before anything.
    BloqueoDJ bloqueo;
    if (nro.isEmpty() || !bloqueo.tomar(nro, padre) || !VerificarDJCompleta(nro, padre))
        return QString();
    const ArchivoDJ archivo = GenerarArchivoDJ(nro, padre);
    if (archivo.codigo.isEmpty()) {
        Dialogos::mensaje(QStringLiteral("No se puede emitir la DJ impresa sin generar el archivo "
                                         "previamente \ndebido a que se genera un código de "
                                         "verificación de la integridad entre el diskete y la DJ "
                                         "impresa"),
            QString(), QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, padre);
        return QString();
    }
    if (!EntregarDJ(nro, archivo, padre))
        return QString();
    // Done: the printed declaration no longer holds it.
    bloqueo.soltar();
    MostrarDJImpresa(nro, archivo.codigo, padre);
    return archivo.codigo;
}

void MostrarDJImpresa(const QString &nro, const QString &codigo, QWidget *padre)
{
    // The printed declaration carries the code as text and barcode; the viewer tells the user
    // itself when it cannot print.
    Q_UNUSED(padre);
    frmReportes::ImprimirDJ(nro, codigo);
}

} // namespace ExportacionDJ
