// The fixed colours of the maps: the same in every theme, because a colour on
// a map carries a meaning (a courier's line, an event, the business centre).
#pragma once
#include <QColor>
#include <QString>
#include <vector>

namespace harita_renkleri {
QColor isaretKenari();          // border of dots and text on badges
QColor golge(int opaklik);      // shadows (0 to 255)
QColor merkezRozeti();          // the "Merkez" badge
QColor merkezNoktasi();         // the centre's dot
QColor atifZemini();            // behind "© OpenStreetMap"
QColor paket();                 // a package's found place, and the courier palette's second
QColor ilanKuryesi();           // a courier working for a listing
QColor kurye();                 // any other courier
QColor notYazisi();             // the note of packages not placed
QColor acikKenar();             // the distribution map's border
QColor yariBeyaz(int opaklik);  // the white of notes over the map
QColor etiketYazisi();          // text on the white label boxes
QColor teslimEdildi();          // a delivered package
QColor yolda();                 // a package on the road
QColor merkezDairesi();         // the 50 m circle around the centre (translucent)
QColor yeniMerkezDairesi();     // the same around a newly chosen centre
QColor bos();                   // nothing: the fill of a picture drawn on
// The distribution map's courier colours, by index modulo 10.
QColor kuryePaleti(int i);
// The pool columns' colours: "Havuz" and "Hazır".
QColor havuzSutunu();
QColor hazirSutunu();
// A colour written as "#RRGGBB" / "#AARRGGBB" in data (an event's "renk");
// invalid when it is none.
QColor metindenRenk(const QString &metin);
}  // namespace harita_renkleri
