// The fixed colours of the shift planner: the same in every theme, because
// a cell's colour carries a meaning (the load of an hour, a shortage, a
// picked person).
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
QColor cizgi();          // grid lines (grey 300)
QColor etiketKoyu();     // slice and week labels (grey 700)
QColor etiketAcik();     // header captions (grey)
QColor haftaZemini();    // the week label when not all of its days are picked
QColor sonukYazi();      // "izin", captions of the summary (#71717A)
QColor ozetCizgi();      // the summary's row lines
QColor sureli();         // the time-limited period after a name
QColor taslakIsareti();  // the amber dot of a person with a draft
QColor araci();          // agency couriers (violet)
QColor gereken();        // the "Gereken" button (red)
QColor donusum();        // "Dönüşümlü vardiya" (indigo)
QColor oneri();          // "Öneri / İlan ver" (amber)
QColor yogunluk();       // "Yoğunluk" (orange)
QColor pasif();          // a disabled publish button (light grey)
QColor dugmeKenari();    // an unselected toggle button's border
QColor hapKenari();      // an unselected pill's border
QColor sekmeZemini();    // behind the kind switcher
QColor sekmeYazi();      // an unselected kind pill's text
QColor oneriYazi();      // text on a white suggestion chip (dark amber)
QColor pasifYazi();      // the text of a disabled suggestion button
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
