// Builds the template database: runs each SQL file given, in order, into a new SQLite file.
//   crear_plantilla SALIDA ARCHIVO.sql...
// The file is first written beside the target and renamed at the end, so a failed
// build never leaves a half-made template behind.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

static bool ejecutarArchivo(sqlite3 *bd, const fs::path &archivo)
{
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) {
        std::fprintf(stderr, "No se puede leer %s\n", archivo.c_str());
        return false;
    }
    std::stringstream texto;
    texto << entrada.rdbuf();
    char *error = nullptr;
    if (sqlite3_exec(bd, texto.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", archivo.c_str(), error ? error : "error desconocido");
        sqlite3_free(error);
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: crear_plantilla SALIDA ARCHIVO.sql...\n");
        return 2;
    }
    const fs::path salida = argv[1];
    const fs::path temporal = salida.string() + ".tmp";
    std::error_code ec;
    fs::remove(temporal, ec);

    sqlite3 *bd = nullptr;
    if (sqlite3_open(temporal.c_str(), &bd) != SQLITE_OK) {
        std::fprintf(stderr, "No se puede crear %s: %s\n", temporal.c_str(), sqlite3_errmsg(bd));
        sqlite3_close(bd);
        return 1;
    }
    bool ok = sqlite3_exec(bd, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int i = 2; ok && i < argc; ++i)
        ok = ejecutarArchivo(bd, argv[i]);
    sqlite3_close(bd);

    if (!ok) {
        fs::remove(temporal, ec);
        return 1;
    }
    fs::rename(temporal, salida, ec);
    if (ec) {
        std::fprintf(stderr, "No se puede escribir %s: %s\n", salida.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
