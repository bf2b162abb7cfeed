// Loaded ahead of the C library (LD_PRELOAD) into a copy of the program, and the programs it
// starts, by the tests of two copies at once. It stands for what the tests cannot lay out
// otherwise:
//   TAVON_CERROJOS=concedidos   a shared drive that grants every lock asked for without locking
//                               (an SMB share mounted with nobrl, NFS with nolock, as another
//                               computer sees them);
//   TAVON_CERROJOS=rechazados   a drive that refuses them (ENOLCK).
// Only the program's own locks change (open file description locks): the database engine's
// locks are others and stay as they are.
//   TAVON_RETENER=FIN  with TAVON_RETENIDO=AVISO and TAVON_SOLTAR=SEÑAL: the first opening of
//                      a file whose path ends in FIN waits, as a frozen computer or a slow
//                      drive would, until the file SEÑAL exists (or AVISO is gone); meanwhile
//                      the file AVISO holds the waiting process's number.
//   TAVON_RETENER_EN=renombrar   the same, after the first renaming onto such a path instead
//                                (a file just finished, before whoever wrote it goes on),
//                                renameat2 included; a renaming within an opened folder gives
//                                the bare name.
//   TAVON_RETENER_EN=intercambiar  the same, right before the first renameat2 onto such a path
//                                  (a folder about to be put in place in one step).
//   TAVON_INTERCAMBIO=rechazado  a drive that cannot put a folder in place in one step (some
//                                network shares): renameat2 fails with EINVAL.
//   TAVON_SIN_DEVOLVER=FIN       after the first renameat2 onto a path that ends in FIN, every
//                                later one onto such a path fails with EIO (a drive that
//                                fails as an issue takes back what it put there).
//   TAVON_PERMISOS=rechazados    a disk that keeps no Unix permissions (a FAT stick, some
//                                network shares): chmod and fchmod fail with EPERM.
//   TAVON_ENLAZAR=NOMBRE with TAVON_ENLAZAR_A=DESTINO: the first call that opens or removes an
//                      entry named NOMBRE, in any folder, finds it swapped for a link to DESTINO,
//                      as anyone who can write to a shared folder could do at that instant; the
//                      entry itself is moved aside as NOMBRE.aparte.

#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int CerrojoDelPrograma(int orden)
{
    return orden == F_OFD_SETLK || orden == F_OFD_SETLKW || orden == F_OFD_GETLK;
}

// What the drive of TAVON_CERROJOS answers; -2 when the real call goes on.
static int CerrojoFingido(int orden, void *argumento)
{
    const char *modo = getenv("TAVON_CERROJOS");
    if (!modo || !CerrojoDelPrograma(orden))
        return -2;
    if (strcmp(modo, "rechazados") == 0) {
        errno = ENOLCK;
        return -1;
    }
    if (strcmp(modo, "concedidos") == 0) {
        if (orden == F_OFD_GETLK)
            ((struct flock *)argumento)->l_type = F_UNLCK;
        return 0;
    }
    return -2;
}

static int Llamar(const char *nombre, int descriptor, int orden, void *argumento)
{
    const int fingido = CerrojoFingido(orden, argumento);
    if (fingido != -2)
        return fingido;
    int (*real)(int, int, ...) = (int (*)(int, int, ...))dlsym(RTLD_NEXT, nombre);
    return real(descriptor, orden, argumento);
}

#define CERROJO(nombre)                                                                            \
    int nombre(int descriptor, int orden, ...)                                                     \
    {                                                                                              \
        va_list argumentos;                                                                        \
        va_start(argumentos, orden);                                                               \
        void *argumento = va_arg(argumentos, void *);                                              \
        va_end(argumentos);                                                                        \
        return Llamar(#nombre, descriptor, orden, argumento);                                      \
    }

CERROJO(fcntl)
CERROJO(fcntl64)

// `momento`: "abrir" when the path is about to be opened, "renombrar" when it was just renamed
// onto, "intercambiar" when it is about to be the target of renameat2.
static void Retener(const char *ruta, const char *momento)
{
    static int retenido = 0;
    const char *en = getenv("TAVON_RETENER_EN");
    if (strcmp(en ? en : "abrir", momento) != 0)
        return;
    const char *fin = getenv("TAVON_RETENER");
    const char *aviso = getenv("TAVON_RETENIDO");
    const char *senal = getenv("TAVON_SOLTAR");
    if (retenido || !fin || !aviso || !senal || !ruta)
        return;
    const size_t largo = strlen(ruta);
    const size_t largoFin = strlen(fin);
    if (largo < largoFin || strcmp(ruta + largo - largoFin, fin) != 0)
        return;
    retenido = 1;
    // Written whole under another name, so that the test never reads half a number.
    char temporal[4096];
    snprintf(temporal, sizeof temporal, "%s.%d", aviso, (int)getpid());
    FILE *archivo = fopen(temporal, "w");
    if (archivo) {
        fprintf(archivo, "%d\n", (int)getpid());
        fclose(archivo);
        rename(temporal, aviso);
    }
    // Should the test end without letting go (its folder gone), the process goes on too.
    const struct timespec pausa = { 0, 20 * 1000 * 1000 };
    while (access(senal, F_OK) != 0 && access(aviso, F_OK) == 0)
        nanosleep(&pausa, NULL);
}

static void Enlazar(int carpeta, const char *ruta)
{
    static int enlazado = 0;
    const char *nombre = getenv("TAVON_ENLAZAR");
    const char *destino = getenv("TAVON_ENLAZAR_A");
    if (enlazado || !nombre || !destino || !ruta)
        return;
    const char *barra = strrchr(ruta, '/');
    if (strcmp(barra ? barra + 1 : ruta, nombre) != 0)
        return;
    enlazado = 1;
    char aparte[4096];
    snprintf(aparte, sizeof aparte, "%s.aparte", ruta);
    if (renameat(carpeta, ruta, carpeta, aparte) == 0)
        symlinkat(destino, carpeta, ruta);
}

static mode_t Modo(int banderas, va_list argumentos)
{
    return (banderas & O_CREAT) || (banderas & O_TMPFILE) == O_TMPFILE
        ? (mode_t)va_arg(argumentos, int)
        : 0;
}

#define ABRIR(nombre)                                                                              \
    int nombre(const char *ruta, int banderas, ...)                                                \
    {                                                                                              \
        va_list argumentos;                                                                        \
        va_start(argumentos, banderas);                                                            \
        const mode_t modo = Modo(banderas, argumentos);                                            \
        va_end(argumentos);                                                                        \
        Retener(ruta, "abrir");                                                                    \
        Enlazar(AT_FDCWD, ruta);                                                                   \
        int (*real)(const char *, int, ...)                                                        \
            = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, #nombre);                          \
        return real(ruta, banderas, modo);                                                         \
    }

#define ABRIR_EN(nombre)                                                                           \
    int nombre(int carpeta, const char *ruta, int banderas, ...)                                   \
    {                                                                                              \
        va_list argumentos;                                                                        \
        va_start(argumentos, banderas);                                                            \
        const mode_t modo = Modo(banderas, argumentos);                                            \
        va_end(argumentos);                                                                        \
        Retener(ruta, "abrir");                                                                    \
        Enlazar(carpeta, ruta);                                                                    \
        int (*real)(int, const char *, int, ...)                                                   \
            = (int (*)(int, const char *, int, ...))dlsym(RTLD_NEXT, #nombre);                     \
        return real(carpeta, ruta, banderas, modo);                                                \
    }

ABRIR(open)
ABRIR(open64)
ABRIR_EN(openat)
ABRIR_EN(openat64)

DIR *opendir(const char *ruta)
{
    Enlazar(AT_FDCWD, ruta);
    DIR *(*real)(const char *) = (DIR * (*)(const char *)) dlsym(RTLD_NEXT, "opendir");
    return real(ruta);
}

int unlink(const char *ruta)
{
    Enlazar(AT_FDCWD, ruta);
    int (*real)(const char *) = (int (*)(const char *))dlsym(RTLD_NEXT, "unlink");
    return real(ruta);
}

int rmdir(const char *ruta)
{
    Enlazar(AT_FDCWD, ruta);
    int (*real)(const char *) = (int (*)(const char *))dlsym(RTLD_NEXT, "rmdir");
    return real(ruta);
}

int unlinkat(int carpeta, const char *ruta, int banderas)
{
    Enlazar(carpeta, ruta);
    int (*real)(int, const char *, int)
        = (int (*)(int, const char *, int))dlsym(RTLD_NEXT, "unlinkat");
    return real(carpeta, ruta, banderas);
}

int rename(const char *anterior, const char *nuevo)
{
    int (*real)(const char *, const char *)
        = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    const int resultado = real(anterior, nuevo);
    if (resultado == 0)
        Retener(nuevo, "renombrar");
    return resultado;
}

int renameat(int carpetaAnterior, const char *anterior, int carpetaNueva, const char *nuevo)
{
    int (*real)(int, const char *, int, const char *)
        = (int (*)(int, const char *, int, const char *))dlsym(RTLD_NEXT, "renameat");
    const int resultado = real(carpetaAnterior, anterior, carpetaNueva, nuevo);
    if (resultado == 0)
        Retener(nuevo, "renombrar");
    return resultado;
}

static int PermisosRechazados(void)
{
    const char *modo = getenv("TAVON_PERMISOS");
    if (!modo || strcmp(modo, "rechazados") != 0)
        return 0;
    errno = EPERM;
    return 1;
}

int chmod(const char *ruta, mode_t modo)
{
    if (PermisosRechazados())
        return -1;
    int (*real)(const char *, mode_t) = (int (*)(const char *, mode_t))dlsym(RTLD_NEXT, "chmod");
    return real(ruta, modo);
}

int fchmod(int descriptor, mode_t modo)
{
    if (PermisosRechazados())
        return -1;
    int (*real)(int, mode_t) = (int (*)(int, mode_t))dlsym(RTLD_NEXT, "fchmod");
    return real(descriptor, modo);
}

int fchmodat(int carpeta, const char *ruta, mode_t modo, int banderas)
{
    if (PermisosRechazados())
        return -1;
    int (*real)(int, const char *, mode_t, int)
        = (int (*)(int, const char *, mode_t, int))dlsym(RTLD_NEXT, "fchmodat");
    return real(carpeta, ruta, modo, banderas);
}

int renameat2(int carpetaAnterior, const char *anterior, int carpetaNueva, const char *nuevo,
    unsigned int banderas)
{
    const char *intercambio = getenv("TAVON_INTERCAMBIO");
    if (intercambio && strcmp(intercambio, "rechazado") == 0) {
        errno = EINVAL;
        return -1;
    }
    static int puesto = 0;
    const char *sinDevolver = getenv("TAVON_SIN_DEVOLVER");
    const int devolucion = sinDevolver && nuevo && strlen(nuevo) >= strlen(sinDevolver)
        && strcmp(nuevo + strlen(nuevo) - strlen(sinDevolver), sinDevolver) == 0;
    if (devolucion && puesto) {
        errno = EIO;
        return -1;
    }
    Retener(nuevo, "intercambiar");
    int (*real)(int, const char *, int, const char *, unsigned int) = (int (*)(
        int, const char *, int, const char *, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    const int resultado = real(carpetaAnterior, anterior, carpetaNueva, nuevo, banderas);
    if (resultado == 0 && devolucion)
        puesto = 1;
    if (resultado == 0)
        Retener(nuevo, "renombrar");
    return resultado;
}
