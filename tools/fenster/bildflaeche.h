// The picture areas of the device and programmer windows: a picture file
// fitted into an area of fixed size (scaled down with its proportions kept,
// centred on white), or, without a file, the white area with a black frame.
#pragma once

#include <QPixmap>
#include <QSize>

#include <filesystem>

namespace tivora {

// `datei` empty, missing or unreadable: the white area.
QPixmap Bild_einpassen(const std::filesystem::path& datei, QSize groesse);

}  // namespace tivora
