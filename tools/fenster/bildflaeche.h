// The picture areas of the device and programmer windows: a picture file
// fitted into an area of fixed size (scaled down with its proportions kept,
// centred on white), or, without a file, the white area with a black frame.
//
// A drawing may state the pixel size of its smallest text (the text key
// "Kleinste_Schrift" of the picture file, written by tv_bilder for the
// pinouts). Such a picture is never scaled down so far that this text is
// smaller than MIN_SCHRIFT_PIXEL: the picture is then larger than the area,
// and the window lets the user scroll it.
#pragma once

#include <QPixmap>
#include <QSize>

#include <filesystem>

class QImage;

namespace tivora {

inline constexpr int MIN_SCHRIFT_PIXEL = 9;

// The pixel size of the smallest text of a drawing as its file states it;
// 0 when it states none.
int Kleinste_Schrift(const QImage& bild);

// The scale at which a picture of size `bild` is shown in an area of size
// `flaeche`: fitted and never enlarged, but not below the scale at which a
// text of `schrift` pixels (0: none stated) keeps MIN_SCHRIFT_PIXEL.
double Anzeigemassstab(QSize bild, QSize flaeche, int schrift);

// `datei` empty, missing or unreadable: the white area. Otherwise the
// picture at its Anzeigemassstab, centred on white; the result is at least
// as large as the area.
QPixmap Bild_einpassen(const std::filesystem::path& datei, QSize groesse);

}  // namespace tivora
