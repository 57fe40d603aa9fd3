// The fixed colours of the shift planner: the same in every theme, because
// a cell's colour carries a meaning (the load of an hour, a shortage, a
// picked person, what a button does). The planner's interface colours (lines,
// captions, borders, disabled buttons, the kind switcher) are theme roles
// (tema::Rol).
#pragma once
#include <QColor>
#include <QString>

namespace mesai_renkleri {
QColor yukYok();         // a cell without load figures, and an empty cell
QColor mevcutVar();      // a cell with someone at work (load colouring off)
QColor eksikYazi();      // the text of a short-staffed cell
QColor hucreYazi();      // the ordinary cell text, near-black
QColor parlak();         // text on deep cells, the thin cell lines
QColor kisiKenari();     // border of a cell where a picked person works
QColor etiketKoyu();     // slice and week labels (grey 700)
QColor etiketAcik();     // header captions (grey)
QColor sureli();         // the time-limited period after a name
QColor taslakIsareti();  // the amber dot of a person with a draft
QColor araci();          // agency couriers (violet)
QColor gereken();        // the "Gereken" button (red)
QColor donusum();        // "Dönüşümlü vardiya" (indigo)
QColor oneri();          // "Öneri / İlan ver" (amber)
QColor yogunluk();       // "Yoğunluk" (orange)
QColor oneriYazi();      // text on a white suggestion chip (dark amber)
// An agency's approval of a rotation as the backend writes it ("yok",
// "bekliyor", "kabul", the refusal; anything else is `baska`), and the
// badge's background and text for it (`baska` looks as `yok`).
enum class KurumDurumu { yok, bekliyor, kabul, reddetti, baska };
KurumDurumu kurumDurumu(const QString &durum);
QColor kurumDurumZemini(KurumDurumu d);
QColor kurumDurumYazisi(KurumDurumu d);
// Light green at 0 to deep red at 1; no value gives yukYok().
QColor yukRengi(double oran);
}  // namespace mesai_renkleri
