/*
 * Shows the couriers of a business over a range in groups, with work time, packages and earnings,
 * and opens a detail panel under the chosen one. The live couriers, the earnings, the shift
 * periods, the former couriers, the outside programs and the firm names arrive independently; each
 * answer is stored and followed by `ciz`. That merges them into one person per phone and kind,
 * splits the people by group and hands each `GrupListesi` its share through `ayarla`, which
 * changes as little of the drawn page as it can. The choice and the open panel belong to the
 * component; a list only hosts the panel, and has to give it back before its body is replaced.
 */
#include "raporlar/kurye_calisma_gecmisi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/teslim/kurye_haftalik_mesai.h"
#include "ortak/teslim/teslim_kurye_puan.h"
#include "raporlar/isletme_gecmis_mesai.h"
#include "raporlar/raporlar_arka.h"
#include "tema/gecmis_renkleri.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "veri/kurye_islemleri.h"
#include "veri/mesai_islem.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace gr = gecmis_renkleri;
using GR = gecmis_renkleri::R;
namespace kurye_calisma_gecmisi {

using namespace isletme_gecmis_mesai;

namespace {

// What one source says of a person; a value left empty keeps the stored one.
struct Degerler {
  // An empty optional means that the source does not know the value; zero, false and an empty text
  // are real values and replace the stored one.
  std::optional<QString> ad;
  std::optional<bool> ayrildi;
  std::optional<qint64> cikis;
  std::optional<QString> kaynakKurumKodu;
  std::optional<double> kazanc, mesaiMs, paket, puan, tutar;
};

// The phone and the kind together name a person, so one phone working both as "ana" and as "yan"
// gives two rows. The component's constructor builds the same form for the courier to open; the
// two must stay alike.
QString kisiAnahtari(const QString &tel, const QString &tur) { return tel + QLatin1Char('|') + tur; }

}  // namespace

// The order here is the order on the screen. The keys are the values that `tamamla` puts into
// `grup`; a group missing from this list would not be drawn.
const QStringList &gruplar() {
  static const QStringList g{QStringLiteral("kendi"), QStringLiteral("kurum"), QStringLiteral("destek"),
                             QStringLiteral("ilan"), QStringLiteral("diger")};
  return g;
}

// An unknown key gets the last heading; `kuryeFirmasi` changes only the heading of "kendi".
QString grupBasligi(const QString &grup, bool kuryeFirmasi) {
  if (grup == u"kendi")
    return kuryeFirmasi ? QStringLiteral("Kuryeleri (gönderdiği firmalardaki dahil)")
                        : QStringLiteral("Kendi kuryeleri");
  if (grup == u"kurum") return QStringLiteral("Kurye yönetim kurumundan gelenler");
  if (grup == u"destek") return QStringLiteral("Destek kuryeler");
  if (grup == u"ilan") return QStringLiteral("Paket ilanı kuryeleri");
  return QStringLiteral("Diğer gelen kuryeler (ayrılmış, görevi bilinmiyor)");
}

// One span per person, from the earliest start to the latest end, whatever order the periods come
// in: 10 to 20 followed by 5 to 8 gives 5 to 20. Gaps between periods do not show.
QHash<QString, Aralik> araliklar(const QList<PlanOturumu> &oturumlar) {
  QHash<QString, Aralik> a;
  for (const PlanOturumu &o : oturumlar) {
    const QString k = kisiAnahtari(o.tel, o.tur);
    auto it = a.find(k);
    if (it == a.end())
      a.insert(k, Aralik{o.baslangic, o.bitis});
    else {
      it->ilk = std::min(it->ilk, o.baslangic);
      it->son = std::max(it->son, o.bitis);
    }
  }
  return a;
}

namespace {

// A new person of a key: named by the phone until a source names him.
Kisi yeniKisi(const QString &tel, const QString &tur) {
  Kisi y;
  y.tel = tel;
  y.tur = tur;
  y.ad = tel;
  return y;
}

// Every value a source gives over the stored one.
void uzerine(Kisi &s, const Degerler &d) {
  if (d.ad) s.ad = *d.ad;
  if (d.ayrildi) s.ayrildi = *d.ayrildi;
  if (d.cikis) s.cikis = d.cikis;
  if (d.kaynakKurumKodu) s.kaynakKurumKodu = *d.kaynakKurumKodu;
  // Earnings stay optional in the person, so that a row can tell "no arrangement" from an amount
  // of zero.
  if (d.kazanc) s.kazanc = d.kazanc;
  if (d.mesaiMs) s.mesaiMs = *d.mesaiMs;
  if (d.paket) s.paket = *d.paket;
  if (d.puan) s.puan = d.puan;
  if (d.tutar) s.tutar = *d.tutar;
}

// The earnings rows, then the former couriers, merged by person key.
void tabanKur(const QList<Json> &hakedis, const QList<Json> &eskiler, QList<Kisi> &liste,
              QHash<QString, qsizetype> &yer) {
  // The list and the positions are cleared together, as `Birlestirme` passes the same two members
  // again for each new base.
  liste.clear();
  yer.clear();
  liste.reserve(hakedis.size() + eskiler.size());
  yer.reserve(hakedis.size() + eskiler.size());
  // `yer` holds positions in `liste`, so people may only be appended here; removing or sorting
  // would make the stored positions point at others.
  const auto ekle = [&](const QString &tel, const QString &tur, const Degerler &d) {
    const QString a = kisiAnahtari(tel, tur);
    auto it = yer.constFind(a);
    if (it == yer.cend()) {
      // The position is read before the append: with two people in the list the new one gets 2.
      it = yer.insert(a, liste.size());
      liste.append(yeniKisi(tel, tur));
    }
    uzerine(liste[*it], d);
  };
  // Rows with the same key are not added up; the values a later row gives replace those of the
  // earlier one.
  for (const Json &r : hakedis) {
    const raporlar_arka::HakedisSatiri h = raporlar_arka::hakedisSatiri(r);
    Degerler d;
    d.ad = h.ad;
    d.ayrildi = h.ayrildi;
    d.puan = h.puan;
    d.kaynakKurumKodu = h.kaynakKurumKodu;
    d.mesaiMs = h.mesaiMs;
    d.paket = h.paket;
    d.tutar = h.tutar;
    d.kazanc = h.kazanc;
    ekle(h.tel, h.yan ? QStringLiteral("yan") : QStringLiteral("ana"), d);
  }
  for (const Json &e : eskiler) {
    const raporlar_arka::EskiKurye k = raporlar_arka::eskiKurye(e);
    const QString tur = k.yan ? QStringLiteral("yan") : QStringLiteral("ana");
    Degerler d;
    const auto it = yer.constFind(kisiAnahtari(k.tel, tur));
    // A name already known from the earnings rows wins over the one in the former courier's
    // record.
    d.ad = it != yer.cend() ? liste[*it].ad : k.adSoyad;
    d.ayrildi = true;
    d.cikis = k.cikis;
    // An empty code is left out, or it would wipe the one the earnings row gave.
    if (!k.kaynakKurumKodu.isEmpty()) d.kaynakKurumKodu = k.kaynakKurumKodu;
    ekle(k.tel, tur, d);
  }
}

// The live couriers over the merged earnings rows and former couriers
// (`liste`, its keys in `yer`), then the search, the spans, the groups and
// the order.
QList<Kisi> tamamla(QList<Kisi> liste, const QHash<QString, qsizetype> &yer, const Kaynaklar &k,
                    const QString &arama, const QString &ilkSecim) {
  liste.reserve(liste.size() + k.canli.size());
  // Keys of live couriers that neither earned nor left in the range.
  QHash<QString, qsizetype> ek;
  // New people are noted in `ek` because `yer` describes the base that `Birlestirme` keeps for its
  // next call. Both are searched, so that a live courier meets his earnings row, or an earlier
  // live entry with the same key.
  const auto ekle = [&](const QString &tel, const QString &tur, const Degerler &d) {
    const QString a = kisiAnahtari(tel, tur);
    qsizetype i = 0;
    if (const auto it = yer.constFind(a); it != yer.cend()) {
      i = *it;
    } else if (const auto jt = ek.constFind(a); jt != ek.cend()) {
      i = *jt;
    } else {
      i = liste.size();
      ek.insert(a, i);
      liste.append(yeniKisi(tel, tur));
    }
    uzerine(liste[i], d);
  };
  QHash<QString, const Kurye *> canli;
  canli.reserve(k.canli.size());
  for (const Kurye &c : k.canli) {
    const QString a = kisiAnahtari(c.tel, c.tur);
    // The pointers lead into `k.canli`, which must not change before this function ends. Of two
    // live entries with one key the first is kept here, while the values below are laid over each
    // other in order.
    if (!canli.contains(a)) canli.insert(a, &c);
    Degerler d;
    const QString ad = havuz::str(c.ham(), "adSoyad");
    d.ad = ad.isEmpty() ? c.tel : ad;
    // The live list speaks last: a former courier who is back loses the mark. His leaving day
    // stays stored, but a row shows it only together with the mark.
    d.ayrildi = false;
    const QString kurum = havuz::str(c.ham(), "kaynakKurumKodu");
    if (!kurum.isEmpty()) d.kaynakKurumKodu = kurum;
    ekle(c.tel, c.tur, d);
  }
  // Both sides are lowered by the same function, so case does not matter; a search of spaces only
  // counts as none.
  const QString ara = metin::kucukGenel(arama.trimmed());
  // Filtered in place: the people kept move to the front of the list.
  qsizetype tutulan = 0;
  std::vector<char> ilk;  // whether each kept person is `ilkSecim`
  ilk.reserve(size_t(liste.size()));
  for (qsizetype i = 0; i < liste.size(); ++i) {
    Kisi &s = liste[i];
    if (!ara.isEmpty() && !metin::kucukGenel(s.ad).contains(ara)) continue;
    const QString a = s.anahtar();
    // People without a shift period in the range keep an empty span: the row says so, and the sort
    // below puts them behind those with one.
    if (const auto it = k.araliklar.constFind(a); it != k.araliklar.cend()) {
      s.ilk = it->ilk;
      s.son = it->son;
    }
    // Null for a person who is not live; he then gets an empty origin and can still come under
    // "kurum" through the firm code of his record.
    const Kurye *c = canli.value(a);
    const raporlar_arka::KuryeKaynagi kk =
        c ? raporlar_arka::kuryeKaynagi(c->ham()) : raporlar_arka::KuryeKaynagi{};
    // The first rule that fits decides: "ana" is the business's own whatever else is known, and
    // someone marked both `destek` and `ilan` comes under "destek".
    if (s.tur == u"ana")
      s.grup = QStringLiteral("kendi");
    else if (kk.destek)
      s.grup = QStringLiteral("destek");
    else if (kk.ilan)
      s.grup = QStringLiteral("ilan");
    else if (!kk.paylasimFirma.isEmpty() || !s.kaynakKurumKodu.isEmpty())
      s.grup = QStringLiteral("kurum");
    else
      s.grup = QStringLiteral("diger");
    if (s.tur == u"ana") s.yerler = k.dislar.value(s.tel);
    // Pushed once for each person kept, so `ilk[i]` belongs to the person at position `i` after
    // the move below.
    ilk.push_back(!ilkSecim.isEmpty() && a == ilkSecim);
    // With person 1 filtered out, person 2 moves to place 1 and person 3 to place 2. A person
    // already in place is skipped, so none is moved onto himself. The key and the group were read
    // above, before `s` is emptied.
    if (tutulan != i) liste[tutulan] = std::move(s);
    ++tutulan;
  }
  // The order is found over positions, and each person moved once.
  std::vector<qsizetype> sira(static_cast<size_t>(tutulan));
  for (qsizetype i = 0; i < tutulan; ++i) sira[size_t(i)] = i;
  // First the person chosen at the start, then those still working before those who left, then the
  // latest shift end, then the name. A missing end counts as 0. Full ties keep the order of the
  // merge.
  std::stable_sort(sira.begin(), sira.end(), [&liste, &ilk](qsizetype ai, qsizetype bi) {
    if (ilk[size_t(ai)] != ilk[size_t(bi)]) return bool(ilk[size_t(ai)]);
    const Kisi &a = liste[ai], &b = liste[bi];
    if (a.ayrildi != b.ayrildi) return !a.ayrildi;
    const qint64 as = a.son.value_or(0), bs = b.son.value_or(0);
    if (as != bs) return as > bs;
    return a.ad < b.ad;
  });
  QList<Kisi> sonuc;
  sonuc.reserve(tutulan);
  // Each position occurs once in `sira`, so moving out of the list is allowed. The remains behind
  // `tutulan` are dropped with it.
  for (const qsizetype i : sira) sonuc.append(std::move(liste[i]));
  return sonuc;
}

}  // namespace

// Merges from scratch and keeps nothing; `Birlestirme::kisiler` gives the same result but reuses
// the base.
QList<Kisi> kisiler(const Kaynaklar &k, const QString &arama, const QString &ilkSecim) {
  QList<Kisi> liste;
  QHash<QString, qsizetype> yer;
  tabanKur(k.hakedis, k.eskiler, liste, yer);
  return tamamla(std::move(liste), yer, k, arama, ilkSecim);
}

QList<Kisi> Birlestirme::kisiler(const Kaynaklar &k, const QString &arama, const QString &ilkSecim) {
  // Sharing is tested instead of content, which costs the same for any length. The copies kept
  // here hold the old data, so a list with new data cannot turn up at the same place and pass for
  // the old one. A new search, live list, span or outside program leaves the base as it is and
  // only runs `tamamla`.
  if (!var_ || !hakedis_.isSharedWith(k.hakedis) || !eskiler_.isSharedWith(k.eskiler)) {
    hakedis_ = k.hakedis;
    eskiler_ = k.eskiler;
    tabanKur(hakedis_, eskiler_, taban_, yer_);
    var_ = true;
  }
  // `taban_` is passed by value: `tamamla` appends to and filters its own copy, and the base stays
  // whole for the next search.
  return tamamla(taban_, yer_, k, arama, ilkSecim);
}

}  // namespace kurye_calisma_gecmisi

namespace {

using isletme_gecmis_mesai::TiklananSatirG;
using isletme_gecmis_mesai::yaziG;

// Both a missing and a zero instant give the dash.
QString kcgGun(const std::optional<qint64> &ms) {
  if (!ms || *ms == 0) return QStringLiteral("—");
  return tema::tarihMetni(*ms);
}

}  // namespace

// ---------------------------------------------------------------- group list

namespace kurye_calisma_gecmisi::detail {

// `sahip` takes the open panel while a body is rebuilt, `panel` hands over the panel of a person,
// and `sec` gets the key of a tapped row.
GrupListesi::GrupListesi(QString kod, QWidget *sahip, Panel panel, std::function<void(QString)> sec,
                         QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), sahip_(sahip), panel_(std::move(panel)), sec_(std::move(sec)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
}

namespace {
double toplamSure(const QList<Kisi> &l) {
  double t = 0;
  for (const Kisi &k : l) t += k.mesaiMs;
  return t;
}
}  // namespace

namespace {
// The drawn page of a list of n (the page asked for, within the pages there are).
int sayfasi(int istenen, qsizetype n) { return n == 0 ? 0 : std::clamp(istenen, 0, int((n - 1) / 30)); }
}  // namespace

// Takes the new people and picks the cheapest way to show them: header figures alone, the rows in
// place, or a full `ciz`. The old figures are worked out before the members are overwritten, since
// the choice rests on comparing the two.
void GrupListesi::ayarla(QString baslik, QString secili, QList<Kisi> kisiler,
                         QHash<QString, QString> kurumlar) {
  const qsizetype eskiN = kisiler_.size(), n = kisiler.size();
  const int eskiSayfa = sayfasi(sayfa_, eskiN);
  // A changed count sends the reader back to the first page. The page drawn so far was worked out
  // above, before this reset.
  if (n != eskiN) sayfa_ = 0;
  const int yeniSayfa = sayfasi(sayfa_, n);
  // The rows of the drawn page as they were: only the header's figures and
  // the pager may need to follow.
  bool satirlarAyni =
      govde_ && eskiSayfa == yeniSayfa && secili == secili_ && kurumlar == kurumlar_ &&
      std::min<qsizetype>(eskiN - eskiSayfa * 30, 30) == std::min<qsizetype>(n - yeniSayfa * 30, 30);
  // Both lists reach this far, because the page and its number of rows were found equal: 45 and 50
  // people both fill page 0 with 30.
  for (qsizetype i = yeniSayfa * 30; satirlarAyni && i < std::min<qsizetype>(n, yeniSayfa * 30 + 30); ++i)
    satirlarAyni = kisiler[i] == kisiler_[i];
  const double eskiToplam = toplamSure(kisiler_), toplam = toplamSure(kisiler);
  baslik_ = std::move(baslik);
  secili_ = std::move(secili);
  kisiler_ = std::move(kisiler);
  kurumlar_ = std::move(kurumlar);
  // A total or a pager that appears or goes changes the structure, which only `ciz` can do.
  // `satirlariYerindeCiz` stands last because it already alters the page; it runs only when the
  // rows differ and no other reason asks for a full redraw.
  if (!baslikEtiketi_ || !sayiEtiketi_ || (eskiToplam > 0) != (toplam > 0) || (eskiN > 30) != (n > 30) ||
      (!satirlarAyni && !satirlariYerindeCiz())) {
    ciz();
    return;
  }
  baslikEtiketi_->setText(baslik_);
  if (toplamEtiketi_) toplamEtiketi_->setText(sureG(toplam));
  sayiEtiketi_->setText(QString::number(n));
  auto *dugmeler = qobject_cast<SayfaDugmeleri *>(sayfalar_.data());
  // The pager first tries to take the new count itself and is replaced only when it cannot.
  if (n != eskiN && sayfalar_ && !(dugmeler && dugmeler->yerindeGuncelle(int(n), yeniSayfa))) {
    auto *p = new SayfaDugmeleri(
        int(n), yeniSayfa, [this](int s) { sayfaSec(s); }, sayfalar_->parentWidget());
    p->setObjectName(QStringLiteral("sayfalar"));
    // `replaceWidget` hands back the old layout item, which the caller owns; deleting it leaves
    // the old pager itself to the next line.
    delete sayfalar_->parentWidget()->layout()->replaceWidget(sayfalar_, p);
    bilesenler::cikarSonraSil(sayfalar_);
    sayfalar_ = p;
    p->show();
  }
}

// The look of a row may depend only on the person, `acik`, the firm name and the theme: the two
// redraws compare just these before they reuse it. Anything else shown here would have to join
// `Satir` and both comparisons, or rows would go stale.
QWidget *GrupListesi::satirKur(const Kisi &k, bool acik, const QString &firma, QWidget *ic) {
  const QString anahtar = k.anahtar();
  // The handler keeps a copy of the key, because `k` refers into a list that the next `ayarla`
  // replaces.
  auto *satir = new TiklananSatirG<QFrame>(
      [this, anahtar] {
        if (sec_) sec_(anahtar);
      },
      ic);
  satir->setObjectName(QStringLiteral("kisi:") + anahtar);
  satir->setToolTip(acik ? QStringLiteral("Kapat")
                         : QStringLiteral("Mesai ve hakediş geçmişi için tıklayın"));
  satir->setToolTipDuration(-1);
  if (acik)
    ogeler::rol(satir, ogeler::Rol::markaTonluSatir);
  else if (k.ayrildi)
    ogeler::rol(satir, ogeler::Rol::ayrilanSatir);
  auto *y = new QHBoxLayout(satir);
  y->setContentsMargins(8, 6, 8, 6);
  y->setSpacing(8);
  auto *sol = new QWidget(satir);
  auto *ak = new ogeler::AkisDuzeni(sol, 6);
  auto *ad = yaziG(k.ad, sol, ogeler::Rol::metin, QStringLiteral("font-weight:500;"));
  ad->setObjectName(QStringLiteral("ad"));
  ak->addWidget(ad);
  if (k.ayrildi) {
    QString m = QStringLiteral("ayrıldı");
    // No leaving day gives the bare word, a zero one the word with a dash.
    if (k.cikis) m += QLatin1Char(' ') + (*k.cikis == 0 ? QStringLiteral("—") : tema::tarihMetni(*k.cikis));
    auto *h = new QLabel(m, sol);
    h->setObjectName(QStringLiteral("ayrildi"));
    ogeler::rol(h, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;padding:1px 8px;font-size:11px;"));
    ak->addWidget(h);
  }
  ak->addWidget(new PuanRozeti(k.puan, sol));
  // The name is empty until the firm has been read; the redraw after that answer builds the row
  // again with the pill, as its firm name then differs.
  if (!firma.isEmpty()) {
    auto *f = new QLabel(firma, sol);
    f->setObjectName(QStringLiteral("kurum"));
    f->setStyleSheet(
        QStringLiteral("QLabel{background:%1;color:%2;border-radius:8px;padding:1px 8px;font-size:11px;}")
            .arg(gr::css(GR::amberZemin), gr::css(GR::amberYazi)));
    ak->addWidget(f);
  }
  if (!k.yerler.isEmpty()) {
    auto *yer = yaziG(QStringLiteral("→ ") + k.yerler.join(QStringLiteral(", ")), sol, ogeler::Rol::ikincil,
                      QStringLiteral("font-size:11px;"));
    yer->setObjectName(QStringLiteral("yerler"));
    ak->addWidget(yer);
  }
  auto *aralik =
      yaziG(k.ilk ? kcgGun(k.ilk) + QStringLiteral(" – ") + kcgGun(k.son) : QStringLiteral("mesai kaydı yok"),
            sol, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  aralik->setObjectName(QStringLiteral("aralik"));
  ak->addWidget(aralik);
  y->addWidget(sol, 1);
  auto *sure = yaziG(sureG(k.mesaiMs), satir);
  sure->setObjectName(QStringLiteral("sure"));
  sure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Fixed widths here and in the next two cells line the figures up from row to row, since each
  // row is a layout of its own.
  sure->setFixedWidth(90);
  y->addWidget(sure);
  auto *paket = yaziG(deger::gercekMetni(k.paket) + QStringLiteral(" paket"), satir);
  paket->setObjectName(QStringLiteral("paket"));
  paket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  paket->setFixedWidth(80);
  y->addWidget(paket);
  QLabel *kazanc;
  // For "yan" the sender pays, so any amount is passed over. For the others a missing amount means
  // no arrangement, while zero is printed as money.
  if (k.tur == u"yan")
    kazanc = yaziG(QStringLiteral("gönderen öder"), satir, ogeler::Rol::ikincil);
  else if (!k.kazanc)
    kazanc = yaziG(QStringLiteral("düzen yok"), satir);
  else
    kazanc = yaziG(para::metin(*k.kazanc), satir, ogeler::Rol::metin, QStringLiteral("font-weight:500;"));
  kazanc->setObjectName(QStringLiteral("kazanc"));
  kazanc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  kazanc->setFixedWidth(110);
  y->addWidget(kazanc);
  return satir;
}

namespace {
// The thin line between two rows of a page.
QWidget *cizgiKur(QWidget *ic) {
  auto *c = new QFrame(ic);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
  return c;
}
}  // namespace

// Brings the drawn page to the new people while keeping each row that would look the same. It
// returns false before anything is touched if the page cannot be treated this way, and `ayarla`
// then falls back to `ciz`. An open panel is such a case, as it stands between the rows.
bool GrupListesi::satirlariYerindeCiz() {
  if (!ic_ || !govde_ || tutulan_) return false;
  const int n = int(kisiler_.size());
  const int sayfa = sayfasi(sayfa_, n);
  const int bas = sayfa * 30, son = std::min(n, bas + 30);
  // n rows have n - 1 lines between them, 29 for a full page; other numbers mean the page is not
  // in the state this method relies on.
  if (cizgiler_.size() != std::max<qsizetype>(0, sira_.size() - 1)) return false;
  // A chosen person on this page needs his panel, which only `ciz` places.
  for (int i = bas; i < son; ++i)
    if (kisiler_[i].anahtar() == secili_) return false;
  for (const auto &w : std::as_const(sira_))
    if (!w) return false;
  for (const auto &c : std::as_const(cizgiler_))
    if (!c) return false;
  auto *dz = qobject_cast<QVBoxLayout *>(ic_->layout());
  if (!dz) return false;
  const QString temaAdi = tema::seciliTema().deger().ad;
  // Rows are taken out of this map as they are reused, so what is left after the loop are the rows
  // to remove.
  QHash<QString, Satir> eskiSatirlar = std::exchange(satirlar_, {});
  QList<QPointer<QWidget>> yeni;
  yeni.reserve(son - bas);
  QList<QWidget *> yapilan;
  for (int i = bas; i < son; ++i) {
    const Kisi &k = kisiler_[i];
    const QString anahtar = k.anahtar();
    const QString firma = k.kaynakKurumKodu.isEmpty() ? QString() : kurumlar_.value(k.kaynakKurumKodu);
    QWidget *satir = nullptr;
    // Reused only when all that shapes its look is equal; a closed row cannot stand in for an open
    // one.
    if (auto it = eskiSatirlar.find(anahtar); it != eskiSatirlar.end() && it->w && !it->acik &&
                                              it->firma == firma && it->tema == temaAdi && it->kisi == k) {
      satir = it->w;
      eskiSatirlar.erase(it);
    } else {
      satir = satirKur(k, false, firma, ic_);
      yapilan.append(satir);
    }
    satirlar_.insert(anahtar, Satir{k, false, firma, temaAdi, satir});
    yeni.append(satir);
  }
  // The rows that go leave where they are.
  for (const Satir &e : std::as_const(eskiSatirlar))
    if (e.w) {
      dz->removeWidget(e.w);
      e.w->hide();
      // The row lives on until the event loop deletes it. Without its name, a lookup by name
      // cannot find it in place of a new row of the same person.
      e.w->setObjectName(QString());
      e.w->deleteLater();
    }
  // A line between each two rows: those left over go, the missing are made.
  const qsizetype cizgi = std::max<qsizetype>(0, yeni.size() - 1);
  // Lines are all alike, so it does not matter which ones go; they are taken from the end.
  while (cizgiler_.size() > cizgi) {
    QWidget *c = cizgiler_.takeLast();
    dz->removeWidget(c);
    c->hide();
    c->deleteLater();
  }
  while (cizgiler_.size() < cizgi) {
    QWidget *c = cizgiKur(ic_);
    cizgiler_.append(c);
    yapilan.append(c);
  }
  // The page's items in their order again (the same parent: nothing is
  // styled anew), only when a row moved or was made.
  bool ayni = yeni.size() == sira_.size();
  for (qsizetype j = 0; ayni && j < yeni.size(); ++j) ayni = yeni[j] == sira_[j];
  if (!ayni) {
    // The pager, if there is one, is the first item and stays. Only layout items are deleted
    // below, not the widgets in them.
    const int ilk = sayfalar_ ? 1 : 0;
    while (dz->count() > ilk) delete dz->takeAt(ilk);
    for (qsizetype j = 0; j < yeni.size(); ++j) {
      // Line j - 1 goes before row j, so none stands above the first row or under the last.
      if (j > 0) dz->addWidget(cizgiler_[j - 1]);
      dz->addWidget(yeni[j]);
    }
  }
  sira_ = std::move(yeni);
  // Children added to a visible parent start hidden; they are shown once they have their place.
  for (QWidget *w : std::as_const(yapilan)) w->show();
  return true;
}

void GrupListesi::sayfaSec(int s) {
  // Kept as asked; `ciz` brings it into the range of the pages there are.
  sayfa_ = s;
  ciz();
}

// Builds title, pager, rows and panel anew and puts them in place of the old body.
void GrupListesi::ciz() {
  // The panel is a child of the old body and would be deleted with it. It waits hidden under
  // `sahip_` until `panel_` hands it out again, which keeps what it has loaded.
  if (tutulan_ && sahip_) {
    tutulan_->hide();
    tutulan_->setParent(sahip_);
  }
  tutulan_ = nullptr;
  // Rows that will look the same are moved out of the old body into the new
  // one; the rest go with the old body. The body leaves the window first, so
  // that moving a row walks only the old body's focus chain, not the window's.
  QHash<QString, Satir> eskiSatirlar = std::exchange(satirlar_, {});
  const QString temaAdi = tema::seciliTema().deger().ad;
  // The old body must outlast this call, because the loop below still takes rows out of it.
  if (govde_) bilesenler::cikarSonraSil(govde_);
  const double toplam = toplamSure(kisiler_);
  const int n = int(kisiler_.size());
  // Pages count from 0 and the last is (n - 1) / 30: 60 people end at page 1, 61 at page 2. The
  // rule must match `sayfasi`, by which `ayarla` decides which rows are on the screen.
  const int sayfa = n == 0 ? 0 : std::clamp(sayfa_, 0, (n - 1) / 30);

  // Made without a parent, like the body below; `markaBolumuG` takes both over at the end.
  auto *bas = new QWidget;
  auto *by = new QHBoxLayout(bas);
  by->setContentsMargins(0, 0, 0, 0);
  by->setSpacing(8);
  auto *b = new QLabel(baslik_, bas);
  baslikEtiketi_ = b;
  b->setObjectName(QStringLiteral("grupBasligi"));
  ogeler::rol(b, ogeler::Rol::markaUstu, QStringLiteral("font-size:16pt;font-weight:600;"));
  by->addWidget(b);
  // Null tells `ayarla` that this drawing has no total or no pager to update.
  toplamEtiketi_ = nullptr;
  sayfalar_ = nullptr;
  // `ayarla` tests the same condition to see whether the label has to appear or go; the two must
  // stay in step, as must the limit of 30 for the pager.
  if (toplam > 0) {
    auto *t = new QLabel(sureG(toplam), bas);
    toplamEtiketi_ = t;
    t->setObjectName(QStringLiteral("grupToplami"));
    ogeler::rol(t, ogeler::Rol::markaUstu);
    by->addWidget(t);
  }
  auto *sayi = new QLabel(QString::number(n), bas);
  sayiEtiketi_ = sayi;
  sayi->setObjectName(QStringLiteral("grupSayisi"));
  ogeler::rol(sayi, ogeler::Rol::bantSayaci,
              QStringLiteral("QLabel{border-radius:8px;padding:1px 8px;font-size:11px;}"));
  by->addWidget(sayi);
  by->addStretch(1);

  auto *ic = new QWidget;
  auto *dz = new QVBoxLayout(ic);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(0);
  ic_ = ic;
  sira_.clear();
  cizgiler_.clear();
  if (n > 30) {
    auto *p = new SayfaDugmeleri(
        n, sayfa, [this](int s) { sayfaSec(s); }, ic);
    p->setObjectName(QStringLiteral("sayfalar"));
    dz->addWidget(p);
    sayfalar_ = p;
  }
  for (int i = sayfa * 30; i < std::min(n, sayfa * 30 + 30); ++i) {
    const Kisi &k = kisiler_[i];
    const QString anahtar = k.anahtar();
    const bool acik = anahtar == secili_;
    if (i > sayfa * 30) {
      QWidget *c = cizgiKur(ic);
      dz->addWidget(c);
      cizgiler_.append(c);
    }
    const QString firma = k.kaynakKurumKodu.isEmpty() ? QString() : kurumlar_.value(k.kaynakKurumKodu);
    QWidget *satir = nullptr;
    if (auto it = eskiSatirlar.find(anahtar); it != eskiSatirlar.end() && it->w && it->acik == acik &&
                                              it->firma == firma && it->tema == temaAdi && it->kisi == k) {
      satir = it->w;
      // Moving the row to the new body saves it from going with the old one, but hides it, hence
      // the `show`.
      satir->setParent(ic);
      satir->show();
      eskiSatirlar.erase(it);
    } else {
      satir = satirKur(k, acik, firma, ic);
    }
    satirlar_.insert(anahtar, Satir{k, acik, firma, temaAdi, satir});
    sira_.append(satir);
    dz->addWidget(satir);
    // The panel is asked for only if the chosen person is on the drawn page; on another page it
    // stays hidden with its owner.
    if (acik && panel_) {
      if (QWidget *p = panel_(k)) {
        p->setParent(ic);
        dz->addWidget(p);
        p->show();
        tutulan_ = p;
      }
    }
  }
  auto *kutu = markaBolumuG(bas, ic, this);
  govde_ = kutu;
  duzen_->addWidget(kutu);
  kutu->show();
}

}  // namespace kurye_calisma_gecmisi::detail

// ---------------------------------------------------------------- component

KuryeCalismaGecmisi::KuryeCalismaGecmisi(Girdi g, QWidget *ust) : QWidget(ust), g_(std::move(g)) {
  setObjectName(QStringLiteral("KuryeCalismaGecmisi"));
  // The same form as `Kisi::anahtar`, so that the courier to open is found among the merged
  // people.
  if (g_.odak) secili_ = g_.odak->tel + QLatin1Char('|') + g_.odak->tur;
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(10);
  // The layout has to exist by now, since the callback draws into it.
  abonelik_ = Kuryeler::dinle(g_.kod);
  abonelik_->dinle(
      [this](const QList<Kurye> &l) {
        kaynak_.canli = l;
        ciz();
        QStringList kodlar;
        for (const Kurye &k : l) kodlar << havuz::str(k.ham(), "kaynakKurumKodu");
        _kurumlar(kodlar);
      },
      [](std::exception_ptr) {});  // the list stays as it was
  // The reads are started without being awaited; each draws when its answer is there, and the
  // `ciz` below shows the loading state meanwhile.
  eskileriOku();
  if (g_.kuryeFirmasi) disOku();
  _yukle();
  ciz();
}

KuryeCalismaGecmisi::~KuryeCalismaGecmisi() {
  // The callback holds a bare `this`, so it must not be called after the component is gone.
  if (abonelik_) abonelik_->iptal();
}

// The choice at the first call, frozen for the life of the component. It puts the courier opened
// from outside on top, while rows tapped later stay where they are instead of jumping up.
QString KuryeCalismaGecmisi::ilkSecim() const {
  if (!ilkSecim_) ilkSecim_ = secili_.value_or(QString());
  return *ilkSecim_;
}

// May be called with unchanged values, as the hub does on its redraws; then nothing happens. A new
// range alone does not redraw at once: the old rows stay until an answer comes.
void KuryeCalismaGecmisi::girdiAyarla(QString ilk, QString son, QString arama) {
  const bool yeni = ilk != g_.ilk || son != g_.son;
  const bool aramaDegisti = arama != g_.arama;
  g_.ilk = std::move(ilk);
  g_.son = std::move(son);
  g_.arama = std::move(arama);
  if (yeni) _yukle();
  if (aramaDegisti) ciz();
}

QCoro::Task<> KuryeCalismaGecmisi::eskileriOku() {
  // The component may be deleted during a wait. The reads here hold such a pointer and test it
  // before they touch a member again.
  QPointer<KuryeCalismaGecmisi> ben(this);
  QList<Json> l;
  try {
    l = co_await Mesai::eskiKuryeler(g_.kod);
  } catch (...) {  // no former couriers: the others are shown
    co_return;
  }
  if (!ben) co_return;
  kaynak_.eskiler = l;
  ciz();
  QStringList kodlar;
  for (const Json &e : l) kodlar << havuz::str(e, "kaynakKurumKodu");
  _kurumlar(kodlar);
}

QCoro::Task<> KuryeCalismaGecmisi::disOku() {
  QPointer<KuryeCalismaGecmisi> ben(this);
  Json c;
  try {
    c = co_await MesaiPlaniVerisi::disProgramlar(g_.kod);
  } catch (...) {  // no outside programs: the rows show none
    co_return;
  }
  if (!ben) co_return;
  // Firm names by courier phone, in the order of the answer; a courier in several programs gets
  // them all on his row.
  QHash<QString, QStringList> d;
  for (const Json &s : json::liste(c))
    if (s.is_object()) d[havuz::str(s, "tel")].append(havuz::str(s, "firmaAd"));
  kaynak_.dislar = d;
  ciz();
}

// Asks for each firm's name once, whichever source brings its code.
void KuryeCalismaGecmisi::_kurumlar(const QStringList &kodlar) {
  for (const QString &k : kodlar) {
    if (k.isEmpty() || kurumAdlari_.contains(k)) continue;
    // Noted with an empty name before the read starts, so that a second source with the same code
    // does not ask again. After a failed read the entry stays too, and the code is not asked for a
    // second time.
    kurumAdlari_.insert(k, QString());
    kurumOku(k);
  }
}

QCoro::Task<> KuryeCalismaGecmisi::kurumOku(QString kod) {
  QPointer<KuryeCalismaGecmisi> ben(this);
  std::optional<AraciKurum> k;
  try {
    k = co_await KuryeIslemleri::kurumBilgisi(kod);
  } catch (...) {  // no name: no firm pill
    co_return;
  }
  if (!ben) co_return;
  kurumAdlari_.insert(kod, k ? k->ad : QString());
  ciz();
}

// Reads the earnings and the shift periods of the current range side by side. The constructor, a
// new range and the read state's retry start it.
QCoro::Task<> KuryeCalismaGecmisi::_yukle() {
  QPointer<KuryeCalismaGecmisi> ben(this);
  // Each load gets a number, and an answer counts only while its number is the latest. If load 5
  // starts while 4 is under way, the answer of 4 finds 5 in `yukleme_` and is dropped, even when
  // it comes last.
  const quint64 no = ++yukleme_;
  const qint64 bas = isletme_gecmis_mesai::gunBasiG(g_.ilk);
  // 24 × 3600 × 1000 - 1 milliseconds added to the start of the end day, so that this day belongs
  // to the range.
  const qint64 bit = isletme_gecmis_mesai::gunBasiG(g_.son) + 86399999;
  const QString kod = g_.kod;
  // The shift periods arrive on their own; only the latest load's count.
  auto araliklarIs = [](QPointer<KuryeCalismaGecmisi> ben, quint64 no, QString kod, qint64 bas,
                        qint64 bit) -> QCoro::Task<> {
    QList<PlanOturumu> o;
    try {
      o = co_await MesaiPlaniVerisi::oturumlar(kod, bas, bit);
    } catch (...) {  // the spans of the previous range stay
      co_return;
    }
    if (!ben || no != ben->yukleme_) co_return;
    ben->kaynak_.araliklar = kurye_calisma_gecmisi::araliklar(o);
    ben->ciz();
  };
  // Not awaited, so the earnings do not wait for it. Like the other captureless coroutine it gets
  // its values as parameters, which live in its frame.
  araliklarIs(ben, no, kod, bas, bit);
  QList<Json> c;
  try {
    c = co_await raporlar_arka::hakedisListesi(kod, bas, bit);
  } catch (...) {
    const QString m = isletme_gecmis_mesai::okumaHatasiG(std::current_exception());
    if (!ben || no != ben->yukleme_) co_return;
    // The rows of the previous range stay under the error.
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben || no != yukleme_) co_return;
  const QList<Json> l = std::move(c);
  // From here on `hakedis_` has a value, even for an empty answer; `ciz` takes this as the end of
  // the first loading.
  hakedis_ = l;
  kaynak_.hakedis = l;
  hata_.clear();
  ciz();
  QStringList kodlar;
  for (const Json &s : l) kodlar << havuz::str(s, "kaynakKurumKodu");
  _kurumlar(kodlar);
}

QList<kurye_calisma_gecmisi::Kisi> KuryeCalismaGecmisi::_kisiler() const {
  return birlestirme_.kisiler(kaynak_, g_.arama, ilkSecim());
}

void KuryeCalismaGecmisi::sec(const QString &anahtar) {
  // Has to run before the choice changes, or the row tapped first would be frozen as the one on
  // top.
  ilkSecim();
  if (secili_ == anahtar)
    secili_.reset();
  else
    secili_ = anahtar;
  ciz();
}

QWidget *KuryeCalismaGecmisi::panel(const kurye_calisma_gecmisi::Kisi &k) {
  const QString a = k.anahtar();
  // The same person gets the same panel at every redraw, so its contents are not read again each
  // time another answer arrives. Only one panel exists at a time; another person's replaces it.
  if (acikPanel_ && acikAnahtar_ == a) return acikPanel_;
  if (acikPanel_) acikPanel_->deleteLater();
  auto *p = new QFrame(this);
  p->setObjectName(QStringLiteral("acikPanel"));
  ogeler::rol(p, ogeler::Rol::zemin, QStringLiteral("padding:8px;"));
  auto *dz = new QVBoxLayout(p);
  dz->setContentsMargins(8, 8, 8, 8);
  dz->setSpacing(8);
  auto *kutu = new QFrame(p);
  ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *ky = new QVBoxLayout(kutu);
  auto *hm = new KuryeHaftalikMesai(g_.kod, k.tel, new QWidget, true, kutu);
  hm->setObjectName(QStringLiteral("hm") + a);
  ky->addWidget(hm);
  dz->addWidget(kutu);
  auto *kd = new KuryeDokumu(g_.kod, k.tel, k.tur, k.ad, p);
  kd->setObjectName(QStringLiteral("kd") + a);
  dz->addWidget(kd);
  acikPanel_ = p;
  acikAnahtar_ = a;
  return p;
}

// Rebuilds the lines on top, but keeps the group lists and only hands them their people. It runs
// after each answer, so it must cope with sources that are still empty.
void KuryeCalismaGecmisi::ciz() {
  if (ust_) bilesenler::cikarSonraSil(ust_);
  auto *ust = new QWidget(this);
  auto *uy = new QVBoxLayout(ust);
  uy->setContentsMargins(0, 0, 0, 0);
  uy->setSpacing(6);
  if (g_.muhasebe) {
    auto *s = new QWidget(ust);
    auto *sy = new QHBoxLayout(s);
    sy->setContentsMargins(0, 0, 0, 0);
    sy->setSpacing(0);
    sy->addWidget(yaziG(QStringLiteral("Hakediş ödemeleri "), s, ogeler::Rol::ikincil));
    auto *l = stok_ortak::baglanti(
        QStringLiteral("Muhasebe"),
        [this] {
          if (g_.muhasebeyeGit) g_.muhasebeyeGit();
        },
        13, std::nullopt, s);
    l->setObjectName(QStringLiteral("muhasebe"));
    sy->addWidget(l);
    sy->addWidget(yaziG(QStringLiteral("'de; burada kurye kurye döküm."), s, ogeler::Rol::ikincil));
    sy->addStretch(1);
    uy->addWidget(s);
  }
  // Before the first answer a failure is the read state's; after it the
  // error line stands above the rows of the previous range.
  if (!hata_.isEmpty() && hakedis_) {
    auto *h = new ogeler::SarilanEtiket(hata_, ust);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hata);
    uy->addWidget(h);
  }
  // Stays until the first successful earnings answer; the retry starts a full `_yukle` again.
  if (!hakedis_) {
    auto *y = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return _yukle(); }, this, ust);
    uy->addWidget(y);
  }
  duzen_->insertWidget(0, ust);
  ust->show();
  ust_ = ust;

  QHash<QString, QList<kurye_calisma_gecmisi::Kisi>> gruplu;
  bool bos = true;
  // Nothing is merged before that answer, so the groups stay empty even if live couriers are
  // already known.
  if (hakedis_) {
    for (kurye_calisma_gecmisi::Kisi &k : _kisiler()) {
      bos = false;
      gruplu[k.grup].append(std::move(k));
    }
  }
  // Hidden lists count too, since they keep their place in the layout. With "kendi" hidden and
  // "kurum" shown, a new "destek" goes in at 3, behind the top lines at 0 and the two lists at 1
  // and 2.
  int sira = 1;  // below the top lines, in the groups' order
  for (const QString &g : kurye_calisma_gecmisi::gruplar()) {
    QPointer<kurye_calisma_gecmisi::detail::GrupListesi> &liste = gruplar_[g];
    if (!gruplu.contains(g)) {
      if (liste) {
        ++sira;
        liste->hide();
        // Emptied: the page starts over when it comes back.
        liste->ayarla(kurye_calisma_gecmisi::grupBasligi(g, g_.kuryeFirmasi), {}, {}, {});
      }
      continue;
    }
    if (!liste) {
      liste = new kurye_calisma_gecmisi::detail::GrupListesi(
          g_.kod, this, [this](const kurye_calisma_gecmisi::Kisi &k) { return panel(k); },
          [this](QString a) { sec(a); }, this);
      liste->setObjectName(QStringLiteral("grup") + g);
      duzen_->insertWidget(sira, liste);
    }
    ++sira;
    // Each group gets the chosen key, but only the one with that person opens a row.
    liste->ayarla(kurye_calisma_gecmisi::grupBasligi(g, g_.kuryeFirmasi), secili_.value_or(QString()),
                  gruplu.value(g), kurumAdlari_);
    liste->show();
  }
  // Comes after the lists were redrawn: by then the one that held the panel has closed its row and
  // given the panel back.
  if (!secili_ && acikPanel_) {
    acikPanel_->deleteLater();
    acikPanel_ = nullptr;
    acikAnahtar_.clear();
  }
  static const QString bosAd = QStringLiteral("bosMetin");
  // Looks only among direct children, so a label of the same name deeper in a list or panel is not
  // taken for it.
  if (auto *eski = findChild<QLabel *>(bosAd, Qt::FindDirectChildrenOnly)) bilesenler::cikarSonraSil(eski);
  // Waits for the first answer, so the text does not stand beside the loading state; a search that
  // finds nobody brings it up as well.
  if (hakedis_ && bos) {
    auto *b = yaziG(QStringLiteral("Bu aralıkta kurye kaydı yok."), this, ogeler::Rol::ikincil);
    b->setObjectName(bosAd);
    duzen_->addWidget(b);
    b->show();
  }
  Q_EMIT cizildi();
}
