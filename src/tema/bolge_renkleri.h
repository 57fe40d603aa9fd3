// The fixed colours of the delivery-zone maps and their controls: the same in
// every theme, because each marks a kind of shape (a region in focus, a
// neighbour, a delivery outline, the shape being edited).
#pragma once
#include <QColor>

namespace bolge_renkleri {
QColor odak();           // a region in focus: fill (by opacity) and border
QColor diger();          // another region's fill
QColor digerKenar();     // another region's dashed border
QColor teslim();         // a delivery outline's fill
QColor teslimKenar();    // a delivery outline's dotted border
QColor teslimDuzeni();   // the delivery polygon while it is edited
QColor odakEtiketi();    // the label of a region in focus
QColor digerEtiketi();   // the label of another region
QColor etiketGolgesi();  // the dark shadow under labels
QColor tutamacKenari();  // the rim of a handle
QColor tutamacGolgesi();
QColor haritaKenari();  // the light grey border of the zone maps
QColor acikKenar();     // the light grey border of unchosen swatches
// A colour at the given opacity (0 to 1).
QColor saydam(const QColor &renk, double opaklik);
}  // namespace bolge_renkleri
