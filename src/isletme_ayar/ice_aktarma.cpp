/*
 * Draws the card that imports records from a CSV or JSON file into a chosen target, and runs the
 * work behind it. A file is read into headers and rows held in d_, its columns are matched to the
 * target's fields automatically, by hand or by AI, and aktar then sends the records in pieces.
 * State changes are followed by ciz, which compares the state with what stands on the card and
 * rebuilds or adjusts only the parts that differ. An import and an AI matching share mesgul_, so
 * one cannot start while the other runs. Work that waits for an answer holds a QPointer to the box
 * and tests it before touching members. The lists of invitations and earlier imports load on their
 * own and carry version counters that tell ciz when to rebuild them.
 */
#include "isletme_ayar/ice_aktarma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "isletme_ayar/ice_aktarma_ogeleri.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "isletme_ayar/isletme_ayar_veriler_csv.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "ortak/teslim/teslim_bolge.h"
#include "tema/tema.h"
#include "veri/firma.h"
#include "veri/ice_aktarim.h"
#include "veri/isletme_profili.h"
#include "zemvar/paketler.h"

namespace yardim = isletme_ayar_veriler_yardim;

namespace {

// A row whose press anywhere flips its check box.
class DegisenSatir : public QFrame {
 public:
  // The check box is watched, not owned. musteriSatiri makes it first, without a parent, hands it
  // over here and puts it inside this row afterwards.
  DegisenSatir(QCheckBox *kutu, QWidget *ust) : QFrame(ust), kutu_(kutu) {}

 protected:
  // Accepting the press makes this row the receiver of the release as well. The default handler
  // ignores a press, which would pass it, and the release after it, to the parent.
  void mousePressEvent(QMouseEvent *e) override { e->accept(); }
  // The flip goes through click(), so the box sends toggled just as if it had been pressed itself,
  // and musteriAyarla runs by the same path.
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton && kutu_) kutu_->click();
  }

 private:
  QPointer<QCheckBox> kutu_;
};

// The user's text of a failed import: everything up to the first "AKTAR:"
// and the blanks after it go, then one more leading code.
QString aktarimHataMetni(std::exception_ptr e) {
  QString m = paketler::hataMetni(e);
  const qsizetype i = m.indexOf(QLatin1String("AKTAR:"));
  // The 6 is the length of "AKTAR:". With "x AKTAR: metin" the text left is "metin"; without the
  // marker the whole text goes on to kodunuAt.
  if (i >= 0) m = m.mid(i + 6).trimmed();
  m = paketler::kodunuAt(m);
  // notAyarla removes a note whose text is empty, so an empty message would make the failure
  // invisible. The general sentence keeps something on the card.
  return m.isEmpty() ? QStringLiteral("Aktarılamadı.") : m;
}

// A missing time and a time of 0 both read "-". Any other value gives the date, a blank and the
// clock time.
QString aktarimZamani(const std::optional<qint64> &ms) {
  if (!ms || *ms == 0) return QStringLiteral("-");
  return tema::tarihMetni(*ms) + QLatin1Char(' ') + tema::saatMetni(*ms);
}

// A state not listed here gives an empty text. The courier's row in davetBolumu is still drawn
// then, only with nothing beside the name.
QString davetDurumu(const QString &d) {
  if (d == u"katildi") return QStringLiteral("katıldı");
  if (d == u"istek") return QStringLiteral("katılma isteği gönderdi (Kuryeler)");
  if (d == u"davet") return QStringLiteral("davet bildirimi gitti");
  if (d == u"hesapsiz") return QStringLiteral("uygulamada hesabı yok");
  return {};
}

// The invitations still waiting: no account yet, or the notice sent.
int bekleyenDavetSayisi(const QList<isletme_ayar_arka::KuryeDaveti> &liste) {
  // This count does two jobs: it stands in the section's title, and at 0 ciz drops the whole
  // section, even when the list still holds couriers who have joined or asked to join.
  int n = 0;
  for (const auto &d : liste)
    if (d.durum == u"hesapsiz" || d.durum == u"davet") ++n;
  return n;
}

// A wrapped label as isletme_ayar_veriler::yazi makes it, keeping the heights
// it worked out for the last widths (the card's layout asks each row several
// times per pass).
QLabel *iceAktarmaYazisi(const QString &metin, QWidget *ust, const QString &stil = {},
                         Qt::TextFormat bicim = Qt::PlainText) {
  // Plain text is the default, so names and file names show exactly as they are. A caller that
  // asks for rich text must escape its own parts, as ozetSatiri does.
  auto *l = new ogeler::SarilanEtiket(metin, ust);
  l->setTextFormat(bicim);
  if (bicim == Qt::RichText) l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  return l;
}
QLabel *iceAktarmaYazisi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
                         Qt::TextFormat bicim = Qt::PlainText) {
  QLabel *l = iceAktarmaYazisi(metin, ust, QString(), bicim);
  ogeler::rol(l, rol.rol, olcu);
  return l;
}

// A list row with a line above it, but for the first.
QWidget *cizgiliSatir(QWidget *ust, bool ilk, const QString &ad = QStringLiteral("listeSatiri")) {
  auto *s = new QFrame(ust);
  s->setObjectName(ad);
  s->setAttribute(Qt::WA_StyledBackground);
  if (!ilk) ogeler::rol(s, ogeler::Rol::ustCizgi);
  return s;
}

}  // namespace

IceAktarmaKutusu::IceAktarmaKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("IceAktarmaKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // The card paints its soft shadow itself, inside its own edge.
  kart_ = new isletme_ayar_veriler::Kart(20, std::nullopt, this);
  y->addWidget(kart_);
  bolumler_ = std::nullopt;
  // The first drawing comes before any answer, so the title and the target row are there at once.
  // Until bolumler_ is filled, the stock and expense targets are left out.
  ciz();
  ac();
}

// None of the reads is awaited. A QCoro task starts running when it is called, so they go side by
// side, and a slow or failed one does not hold up the rest.
QCoro::Task<> IceAktarmaKutusu::ac() {
  yenile();
  profilOku();
  bolumleriOku();
  secimleriOku();
  co_return;
}

QCoro::Task<> IceAktarmaKutusu::profilOku() {
  // The box can be destroyed while the call is under way. ben turns null then, which is why it is
  // tested after the wait and why members are reached through it from there on.
  QPointer<IceAktarmaKutusu> ben(this);
  // Without the profile every target but the gated ones is offered.
  const std::optional<IsletmeProfili> p = co_await ayar_ortak::sessizProfil(kod_);
  if (!ben || !p) co_return;
  // The plan kinds of the profile win when it has them; otherwise they follow from the kind of
  // business, "raf" for a shelf profile and "masa" for the others. A profile that lists only "raf"
  // sets masaPlaniYok_, and hedefListesi then leaves out "masalar". A list that is present but
  // empty does the same.
  QStringList turler;
  if (p->planTurleri)
    turler = *p->planTurleri;
  else
    turler = {isletme_profili::rafProfiliMi(p->profil) ? QStringLiteral("raf") : QStringLiteral("masa")};
  ben->masaPlaniYok_ = !turler.contains(QStringLiteral("masa"));
  ben->ciz();
}

QCoro::Task<> IceAktarmaKutusu::bolumleriOku() {
  QPointer<IceAktarmaKutusu> ben(this);
  // This copy lives in the coroutine's frame, so it stays valid even when the box goes away during
  // the call.
  const QString kod = kod_;
  co_await isletme_ekleri::bolumleriYenile(kod);
  if (!ben) co_return;
  // A failed reload keeps the shared list; none at all offers no gated target.
  if (const auto &l = isletme_ekleri::bolumDurumu().deger()) {
    ben->bolumler_ = *l;
    ben->ciz();
  }
}

QCoro::Task<> IceAktarmaKutusu::secimleriOku() {
  QPointer<IceAktarmaKutusu> ben(this);
  SecimListeleri s;
  try {
    s = co_await Firma::secimListeleri(kod_);
  } catch (...) {
    // The value request then sends empty choice lists.
    co_return;
  }
  if (!ben) co_return;
  // No drawing follows, because nothing on the card shows these lists. They are read when yzDeger
  // builds its request.
  ben->odemeler_ = s.odeme;
  ben->platformlar_ = s.platform;
}

void IceAktarmaKutusu::yenile() {
  aktarimlariOku();
  davetleriOku();
}

// The lists are side views: a failed reload keeps the last one and says why;
// an answer that cannot be read keeps it too. A list (and its version, which
// draws it anew) changes only when the answer differs from what is shown.
template <typename T, typename U>
QCoro::Task<> IceAktarmaKutusu::yanListeOku(QCoro::Task<std::optional<T>> is, U IceAktarmaKutusu::*liste,
                                            int IceAktarmaKutusu::*surum) {
  // The member pointers let one routine serve both lists: `liste` names the field to fill and
  // `surum` the counter that ciz uses as the imza of that list's section.
  QPointer<IceAktarmaKutusu> ben(this);
  std::optional<T> c;
  try {
    c = co_await std::move(is);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben || !c) co_return;
  // The field's type may wrap the answer's type: davetler_ is an optional that is empty until the
  // first answer, while oncekiler_ is a plain list. Building a U first lets the same comparison
  // and assignment work for both.
  U yeni(std::move(*c));
  if (yeni != ben.data()->*liste) {
    ben.data()->*liste = std::move(yeni);
    // Without this step bolum would find the same imza and keep the old rows on the card. An equal
    // answer leaves the number alone, so the section and its widgets stay.
    ++(ben.data()->*surum);
  }
  ben->ciz();
}

// This is not a coroutine itself; it hands back the task of yanListeOku, which does the waiting
// and the check that the box is still there.
QCoro::Task<> IceAktarmaKutusu::aktarimlariOku() {
  return yanListeOku(isletme_ayar_arka::iceAktarimlari(kod_), &IceAktarmaKutusu::oncekiler_,
                     &IceAktarmaKutusu::oncekiSurumu_);
}

QCoro::Task<> IceAktarmaKutusu::davetleriOku() {
  return yanListeOku(isletme_ayar_arka::kuryeDavetleri(kod_), &IceAktarmaKutusu::davetler_,
                     &IceAktarmaKutusu::davetSurumu_);
}

// A section counts as open only when its own flag and its channel flag are both set. As long as
// the list is not known the answer is false, which hides the targets that depend on it.
bool IceAktarmaKutusu::bolumAcik(const QString &bolum) const {
  if (!bolumler_) return false;
  for (const BolumBilgisi &b : *bolumler_)
    if (b.bolum == bolum && b.acik && b.kanalAcik) return true;
  return false;
}

// Here an unknown list, or a section missing from it, also gives false, but with the opposite
// effect: the target stays selectable. Before the list arrives "urunler" can therefore be chosen
// while "stok" is not shown at all.
bool IceAktarmaKutusu::uygunDegil(const QString &bolum) const {
  if (!bolumler_) return false;
  for (const BolumBilgisi &b : *bolumler_)
    if (b.bolum == bolum && !b.uygun) return true;
  return false;
}

// Each pair is a target's key and whether it can be selected. A target that does not suit the
// business stays in the list but is greyed out by ustSatiri, whereas a closed section's target is
// missing altogether. The key "masalar" is checked against the section "masa"; the two names
// differ.
QList<QPair<QString, bool>> IceAktarmaKutusu::hedefListesi() const {
  QList<QPair<QString, bool>> l;
  l.append({QStringLiteral("paketler"), true});
  l.append({QStringLiteral("urunler"), !uygunDegil(QStringLiteral("urunler"))});
  if (!masaPlaniYok_) l.append({QStringLiteral("masalar"), !uygunDegil(QStringLiteral("masa"))});
  l.append({QStringLiteral("kuryeler"), true});
  if (bolumAcik(QStringLiteral("stok")))
    l.append({QStringLiteral("stok"), !uygunDegil(QStringLiteral("stok"))});
  if (bolumAcik(QStringLiteral("muhasebe"))) l.append({QStringLiteral("giderler"), true});
  return l;
}

// Another target has other fields, so the choice goes through the same reset as "vazgeç". An empty
// key is ignored and leaves everything as it was.
void IceAktarmaKutusu::hedefSec(const QString &hedef) {
  if (hedef.isEmpty()) return;
  d_.hedef = hedef;
  durumuSifirla();
  ciz();
}

void IceAktarmaKutusu::sifirla() {
  durumuSifirla();
  ciz();
}

// The two helpers work on the rows of d_ across drawings, so they must be emptied whenever those
// rows go or change. Left filled, they could answer for rows that are no longer there.
// dosyayiYukle empties them for the same reason.
void IceAktarmaKutusu::durumuSifirla() {
  d_.sifirla();
  farkliSayaci_.temizle();
  tutarDenetcisi_.temizle();
}

// No field means that the column is not used. The drawing that follows sets the grid and the
// preview in place, because the imza of that section holds the target and the headers but not the
// matching.
void IceAktarmaKutusu::sutunSec(int sutun, std::optional<QString> alan) {
  if (alan)
    d_.eslesme.ayarla(sutun, *alan);
  else
    d_.eslesme.kaldir(sutun);
  ciz();
}

// This is called from the check box's own signal. ciz comes back to musteriSatiri, finds the box
// already equal to musteri_ and leaves it alone, so the call does not go round in a circle.
void IceAktarmaKutusu::musteriAyarla(bool acik) {
  musteri_ = acik;
  ciz();
}

QCoro::Task<> IceAktarmaKutusu::dosyaSec() {
  QPointer<IceAktarmaKutusu> ben(this);
  const QString grup = QStringLiteral("CSV / JSON");
  const QStringList uzantilar = {QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("json")};
  const std::optional<QString> yol = co_await yardim::dosyaSor(this, grup, uzantilar);
  // Without a path nothing changes: the file loaded before, its matching and the notes all stay.
  if (!ben || !yol) co_return;
  ben->dosyayiYukle(*yol);
}

// A file that cannot be read as required leaves the box as it was (its file
// name and value matching too), so one file's rows never go out under
// another's name.
void IceAktarmaKutusu::dosyayiYukle(const QString &yol) {
  // Only the name is kept, not the folder. It decides the format, labels the file button and goes
  // out with the import.
  const QString ad = QFileInfo(yol).fileName();
  // The information note goes together with the failure, so the summary of an earlier import does
  // not stand beside an error about the new file. d_ is not touched.
  auto hataylaDur = [this](QString m) {
    bilgi_.clear();
    hata_ = std::move(m);
    ciz();
  };
  QByteArray bayt;
  try {
    bayt = yardim::dosyaOku(yol);
  } catch (const std::exception &e) {
    hataylaDur(paketler::hataMetni(e));
    return;
  }
  const QString metin = yardim::dosyaMetni(bayt);
  QStringList basliklar;
  QList<QStringList> satirlar;
  // The ending alone decides the format, in any letter case: "LISTE.JSON" is read as JSON, while
  // .txt and everything else is read as CSV.
  if (ad.toLower().endsWith(QLatin1String(".json"))) {
    QString m = metin;
    // A byte order mark is not part of the JSON text itself, so it is taken off before parsing.
    if (m.startsWith(QChar(0xFEFF))) m.remove(0, 1);
    const Json kok = json::ayristir(m.toUtf8());
    // Two shapes are accepted: a bare list, or an object holding the list under the target's key.
    // With the target "urunler" both [...] and {"urunler": [...]} work. In any other case `liste`
    // stays null and fails the check below, as does an empty list.
    Json liste;
    if (kok.is_array())
      liste = kok;
    else if (kok.is_object() && kok.contains(json::ss(d_.hedef)))
      liste = kok[json::ss(d_.hedef)];
    if (!liste.is_array() || liste.empty()) {
      hataylaDur(QStringLiteral("JSON dosyasında \"") + d_.hedef + QStringLiteral("\" listesi bulunamadı."));
      return;
    }
    // Each object's cells by their key, the keys in the order they first come.
    QList<QHash<QString, QString>> nesneler;
    for (const Json &o : liste)
      if (o.is_object()) {
        QHash<QString, QString> hucreler;
        for (auto it = o.begin(); it != o.end(); ++it) {
          const QString k = json::qs(it.key());
          if (!basliklar.contains(k)) basliklar.append(k);
          hucreler.insert(k, ice_aktarma::hucreMetni(it.value()));
        }
        nesneler.append(std::move(hucreler));
      }
    // The rows are laid out in a second pass because a later object may bring a new key. Objects
    // with the keys a and then b give the headers a, b; the first row has an empty cell under b
    // and the second an empty one under a. So each row has as many cells as there are headers.
    for (const auto &hucreler : nesneler) {
      QStringList s;
      s.reserve(basliklar.size());
      for (const QString &b : basliklar) s.append(hucreler.value(b));
      satirlar.append(std::move(s));
    }
  } else {
    QList<QStringList> l = yardim::csvCoz(metin);
    if (l.size() < 2) {
      hataylaDur(QStringLiteral("Dosyada başlık satırı ve en az bir kayıt olmalı."));
      return;
    }
    // Blanks around a header are removed before it is matched to a field. The cells of the records
    // are kept as they were read.
    for (const QString &h : l.first()) basliklar.append(h.trimmed());
    l.removeFirst();
    satirlar = std::move(l);
  }
  // All the checks that can turn a file down are above, and d_ is only written from here on. A new
  // check that can fail belongs before this line, or half of one file could mix with another.
  hata_.clear();
  bilgi_.clear();
  d_.dosyaAdi = ad;
  // The value matches were made for the previous file's values, so they go even when the new file
  // has the same columns.
  d_.degerler.clear();
  // The matching must be worked out before the next line, which moves the headers away and leaves
  // `basliklar` without its content.
  d_.eslesme = ice_aktarma::otomatikEslestir(basliklar, d_.hedef);
  d_.basliklar = std::move(basliklar);
  d_.satirlar = std::move(satirlar);
  farkliSayaci_.temizle();
  tutarDenetcisi_.temizle();
  // An empty flag marks a new file for eslesmeAcilirAl: it then builds the grid anew even under
  // the same headers, and decides afresh whether the section starts open.
  eslesmeAcik_.reset();
  ciz();
}

QCoro::Task<> IceAktarmaKutusu::aktar() {
  // The button is disabled while mesgul_ is set, but the test here also covers a start that comes
  // from elsewhere.
  if (mesgul_) co_return;
  QPointer<IceAktarmaKutusu> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  // Everything the loop needs is copied before the first wait. The card stays alive between the
  // pieces, and a change to d_ or to the customer choice must not make later pieces differ from
  // the first ones.
  const Json kayitlar = d_.kayitlar();
  const QString hedef = d_.hedef;
  const QString dosya = d_.dosyaAdi;
  // The customer flag is set only when the box is ticked and the file also has customer columns. A
  // tick left over from an earlier file has no effect on one without them.
  const bool musteri = musteri_ && d_.musteriVar();
  const QString kod = kod_;
  const qsizetype toplam = static_cast<qsizetype>(kayitlar.size());
  qint64 eklenen = 0, atlanan = 0, davet = 0;
  std::optional<qint64> aktarimNo;
  try {
    // The records go out in pieces of at most 2000. With 4500 of them `bas` is 0, 2000 and 4000,
    // the pieces hold 2000, 2000 and 500, and the note counts the records handled before each
    // piece. With no records the loop is skipped and the summary reports 0.
    for (qsizetype bas = 0; bas < toplam; bas += 2000) {
      ben->bilgi_ = QStringLiteral("Aktarılıyor… %1/%2").arg(bas).arg(toplam);
      ben->ciz();
      Json parca = Json::array();
      for (qsizetype i = bas; i < std::min<qsizetype>(toplam, bas + 2000); ++i)
        parca.push_back(kayitlar[static_cast<size_t>(i)]);
      const ice_aktarim::ParcaSonucu c =
          co_await ice_aktarim::aktarParca(kod, hedef, std::move(parca), aktarimNo, dosya, musteri);
      // When the box is gone the coroutine ends here, and the remaining pieces are not sent.
      if (!ben) co_return;
      // The first piece goes out without a number. The number in its answer is passed along with
      // the next ones, which ties the pieces to one import.
      aktarimNo = c.aktarim;
      eklenen += c.eklenen;
      atlanan += c.atlanan;
      davet += c.davet;
    }
  } catch (...) {
    const QString m = aktarimHataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m;
    ben->mesgul_ = false;
    ben->ciz();
    // Pieces before the failed one have already been answered, so the lists are read again after a
    // failure too. The file and its matching stay loaded.
    ben->yenile();
    co_return;
  }
  // The summary grows by what happened: 12 added and 3 skipped give "12 kayıt aktarıldı, 3 satır
  // atlandı (…).", and the part about skipped rows is missing at 0. The invitation count is added
  // for couriers only, even when it is 0.
  QString ozet = QString::number(eklenen) + QStringLiteral(" kayıt aktarıldı");
  if (atlanan >= 1)
    ozet += QStringLiteral(", ") + QString::number(atlanan) +
            QStringLiteral(" satır atlandı (zorunlu alan okunamadı)");
  if (hedef == u"kuryeler")
    ozet += QStringLiteral("; ") + QString::number(davet) + QStringLiteral(" kuryeye davet bildirimi gitti");
  ozet += QLatin1Char('.');
  ben->bilgi_ = ozet;
  // The reset drops the imported file but leaves bilgi_ alone, so the summary set just before is
  // still shown by the drawing below.
  ben->durumuSifirla();
  ben->mesgul_ = false;
  ben->ciz();
  ben->yenile();
}

// The shared course of both AI matchings: `deger` builds the request and `uygula` stores the
// answer and returns the note to show. Both callers capture `this`, which holds because `deger`
// runs before the first wait and `uygula` only after ben has been tested. A failure in either ends
// as an error note, and mesgul_ is released on both paths.
QCoro::Task<> IceAktarmaKutusu::yzEslestir(const char *istek, std::function<Json()> deger,
                                           std::function<QString(const Json &)> uygula) {
  if (mesgul_) co_return;
  QPointer<IceAktarmaKutusu> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  try {
    const Json c = co_await ice_aktarim::yzEslestir(kod_, QString::fromLatin1(istek), deger());
    if (!ben) co_return;
    ben->bilgi_ = uygula(c);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m.isEmpty() ? QStringLiteral("Yapay zekâya ulaşılamadı.") : m;
  }
  ben->mesgul_ = false;
  ben->ciz();
}

QCoro::Task<> IceAktarmaKutusu::yzSutun() {
  return yzEslestir(
      "sutunEslestir",
      [this] {
        Json sutunlar = Json::array();
        // Up to 50 rows are looked at here to work out the kind of each column; a smaller file
        // gives all it has. Only the header and the kind go into the request, not the cells.
        const int ornek = std::min<int>(50, static_cast<int>(d_.satirlar.size()));
        for (int i = 0; i < d_.basliklar.size(); ++i) {
          QStringList hucreler;
          // A CSV row may have fewer cells than there are headers. The missing ones count as empty
          // instead of being read past the row's end.
          for (int r = 0; r < ornek; ++r)
            hucreler.append(i < d_.satirlar[r].size() ? d_.satirlar[r][i] : QString());
          sutunlar.push_back(json::nesne("baslik", json::ss(d_.basliklar[i]), "tur",
                                         json::ss(ice_aktarma::turBul(hucreler))));
        }
        return json::nesne("tur", json::ss(d_.hedef), "sutunlar", std::move(sutunlar));
      },
      [this](const Json &c) {
        // The answer is gathered in a new matching and put in place as a whole. If reading it
        // fails, the old matching survives; if it succeeds, columns the answer does not name
        // become unmatched, including those chosen by hand.
        ice_aktarma::Eslesme yeni;
        for (const auto &[sutun, alan] : isletme_ayar_arka::sutunEslestirmesiOku(c)) yeni.ayarla(sutun, alan);
        d_.eslesme = std::move(yeni);
        return QStringLiteral("Yapay zekâ sütunları eşleştirdi.");
      });
}

QCoro::Task<> IceAktarmaKutusu::yzDeger() {
  return yzEslestir(
      "degerEslestir",
      [this] {
        Json alanlar = Json::object();
        // Unlike the column request, this one carries values from the file, grouped by field. The
        // payment and platform lists beside them are the choices they can be matched to, and are
        // empty if secimleriOku failed.
        for (const QString &a : d_.degerAlanlari(&farkliSayaci_)) {
          Json l = Json::array();
          for (const QString &v : d_.sutunDegerleri(a)) l.push_back(json::ss(v));
          alanlar[json::ss(a)] = std::move(l);
        }
        Json odeme = Json::array(), platform = Json::array();
        for (const QString &v : odemeler_) odeme.push_back(json::ss(v));
        for (const QString &v : platformlar_) platform.push_back(json::ss(v));
        return json::nesne("alanlar", std::move(alanlar), "hedefler",
                           json::nesne("odemeTuru", std::move(odeme), "platform", std::move(platform)));
      },
      [this](const Json &c) {
        // As with the columns, the new matching replaces the old one in full, and only once the
        // whole answer has been read.
        ice_aktarma::DegerEslesmesi yeni;
        for (auto &[alan, tablo] : isletme_ayar_arka::degerEslestirmesiOku(c))
          yeni.append({alan, std::move(tablo)});
        d_.degerler = std::move(yeni);
        return QStringLiteral("Yapay zekâ değerleri eşleştirdi.");
      });
}

// The import is taken by value because the question stays open for as long as the user likes, and
// a reload may replace oncekiler_ meanwhile. `dosya` below refers to this copy, so it stays valid
// across the waits.
QCoro::Task<> IceAktarmaKutusu::geriAl(isletme_ayar_arka::OncekiAktarim aktarim) {
  QPointer<IceAktarmaKutusu> ben(this);
  const QString &dosya = aktarim.dosya;
  const QString soru = QLatin1Char('"') + (dosya.isEmpty() ? QStringLiteral("aktarım") : dosya) +
                       QStringLiteral("\" (") + aktarim.satir +
                       QStringLiteral(" kayıt) geri alınsın mı? Bu aktarımla gelen bütün kayıtlar silinir.");
  const QString evet = QStringLiteral("Geri al");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  if (!ben || !tamam) co_return;
  try {
    co_await isletme_ayar_arka::iceAktarimiGeriAl(kod_, aktarim);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  // The row is not changed here. The lists are read again, and the new answer raises the version
  // so that the section is rebuilt.
  ben->yenile();
}

QString IceAktarmaKutusu::davetMesaji(const isletme_ayar_arka::KuryeDaveti &davet,
                                      const isletme_ayar_arka::KuryeDavetleri &davetler) {
  QString no = davet.tel;
  // WhatsApp links take the number in international form, so a leading 0 becomes Turkey's 90:
  // 05001112233 turns into 905001112233. A number that does not start with 0 is passed on
  // unchanged.
  if (no.startsWith(QLatin1Char('0'))) no = QStringLiteral("90") + no.mid(1);
  const QString &ad = davet.ad;
  const QString &firma = davetler.firmaAdi;
  // Missing names leave a complete sentence: without the courier's name the text starts "Merhaba,
  // ", and without the company's name "firmamız" stands in for it.
  QString m = QStringLiteral("Merhaba");
  if (!ad.isEmpty()) m += QLatin1Char(' ') + ad;
  m += QStringLiteral(", ") + (firma.isEmpty() ? QStringLiteral("firmamız") : firma) +
       QStringLiteral(
           " olarak sizi Velnora'da ekibimize davet ediyoruz. Uygulamayı kurup kayıt olun, "
           "Firmalarım'dan Firma No ") +
       davetler.firmaNo + QStringLiteral(" ile katılma isteği gönderin.");
  return teslim_bolge::whatsappBaglantisi(no, m);
}

// Besides building the section, this stores the grid, the preview and the preview's content in
// members. eslesmeAcilirAl needs them to update the section in place later.
QWidget *IceAktarmaKutusu::eslesmeBolumu(QWidget *ust) {
  auto *ic = new QWidget(ust);
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  y->addWidget(iceAktarmaYazisi(
      QStringLiteral("Yapay zekâya yalnız sütun başlıkları ve türleri gider, değerler gitmez."), ic,
      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  // A target that is not found gives the grid an empty field list instead of a null access.
  const ice_aktarma::Hedef *h = ice_aktarma::hedef(d_.hedef);
  QPointer<IceAktarmaKutusu> ben(this);
  auto *izgara = new ice_aktarma::EslesmeIzgarasi(
      d_.basliklar, d_.eslesme, h ? h->alanlar : QList<ice_aktarma::Alan>{}, QStringLiteral("Kullanma"),
      [ben](int sutun, std::optional<QString> alan) {
        if (ben) ben->sutunSec(sutun, std::move(alan));
      },
      true, ic);
  y->addWidget(izgara);
  izgara_ = izgara;
  onizlemeIcerigi_ = onizlemeVerisi();
  onizleme_ = ice_aktarma::onizleme(onizlemeIcerigi_.first, onizlemeIcerigi_.second, ic);
  y->addWidget(onizleme_);
  ic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return ic;
}

// The headers and the cells both follow the order of the matching's entries, which keeps them
// lined up. At most five records are turned into rows.
QPair<QStringList, QList<QStringList>> IceAktarmaKutusu::onizlemeVerisi() const {
  QStringList basliklar;
  for (const auto &g : d_.eslesme.girdiler()) basliklar.append(d_.alanAdi(g.second));
  QList<QStringList> satirlar;
  const Json kayitlar = d_.kayitlar(5);
  for (const Json &k : kayitlar) {
    QStringList s;
    for (const auto &g : d_.eslesme.girdiler()) {
      // Customer cells show a dash until the customer box is ticked, so ticking it changes the
      // content and refreshes the preview.
      if (!musteri_ && ice_aktarma::musteriAlanlari().contains(g.second))
        s.append(QStringLiteral("—"));
      else
        s.append(json::qs(k.value(json::ss(g.second), std::string())));  // the model's texts
    }
    satirlar.append(std::move(s));
  }
  return {basliklar, satirlar};
}

QWidget *IceAktarmaKutusu::degerBolumu() {
  QPointer<IceAktarmaKutusu> ben(this);
  auto *ic = new QWidget(kart_);
  auto *iy = new QVBoxLayout(ic);
  iy->setContentsMargins(0, 0, 0, 0);
  iy->setSpacing(2);
  for (const auto &[alan, tablo] : d_.degerler) {
    // The key itself is the label when the table of labels has no entry for it.
    QString etiket = alan;
    for (const auto &e : ice_aktarma::degerAlaniEtiketleri())
      if (e.anahtar == alan) etiket = e.etiket;
    for (const auto &[kaynak, hedef] : tablo) {
      // For "durum" every target other than "iptal" is shown as delivered. Targets of other fields
      // are shown as they are.
      const QString goster =
          alan == u"durum" ? (hedef == u"iptal" ? QStringLiteral("İptal") : QStringLiteral("Teslim edildi"))
                           : hedef;
      iy->addWidget(
          iceAktarmaYazisi(etiket + QStringLiteral(": \"") + kaynak + QStringLiteral("\" → ") + goster, ic,
                           QStringLiteral("font-size:12px;")));
    }
  }
  auto *da = new isletme_ayar_veriler::Acilir(QStringLiteral("Değer eşleştirmesi"), ic, degerAcik_, kart_);
  da->setObjectName(QStringLiteral("degerAcilir"));
  // The section is made anew when its content changes. Keeping the flag in the box lets the new
  // one open or stay closed as the user left it.
  connect(da, &isletme_ayar_veriler::Acilir::degisti, this, [ben](bool a) {
    if (ben) ben->degerAcik_ = a;
  });
  return da;
}

// davetler_ must hold a value here; ciz makes sure of it by calling this only when someone is
// waiting. The rows show the whole list while the title counts only those waiting, so five
// couriers with two waiting read "(2 bekliyor)".
QWidget *IceAktarmaKutusu::davetBolumu() {
  QPointer<IceAktarmaKutusu> ben(this);
  const auto &liste = davetler_->liste;
  const int bekleyen = bekleyenDavetSayisi(liste);
  auto *ic = new QWidget(kart_);
  auto *iy = new QVBoxLayout(ic);
  iy->setContentsMargins(0, 0, 0, 0);
  iy->setSpacing(0);
  bool ilk = true;
  for (const auto &d : liste) {
    auto *s = cizgiliSatir(ic, ilk);
    ilk = false;
    auto *sy = new QHBoxLayout(s);
    sy->setContentsMargins(0, 6, 0, 6);
    sy->addWidget(iceAktarmaYazisi(d.ad.isEmpty() ? d.tel : d.ad, s), 1);
    const QString &durum = d.durum;
    auto *dl = new QLabel(davetDurumu(durum), s);
    ogeler::rol(dl, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    sy->addWidget(dl);
    sy->addStretch(1);
    // Only a courier without an account gets the WhatsApp button. The link is made now and copied
    // into the handler, so the button does not depend on davetler_ staying the same.
    if (durum == u"hesapsiz") {
      const QString baglanti = davetMesaji(d, *davetler_);
      auto *w = ice_aktarma::kucukDugme(
          QStringLiteral("WhatsApp ile davet et"), [baglanti] { teslim_bolge::acBekleme(baglanti); },
          ogeler::Rol::whatsappDugmesi, s);
      w->setObjectName(QStringLiteral("whatsappDavet"));
      sy->addWidget(w);
    }
    iy->addWidget(s);
  }
  auto *a = new isletme_ayar_veriler::Acilir(QStringLiteral("Kurye davetleri (%1 bekliyor)").arg(bekleyen),
                                             ic, davetAcik_, kart_);
  a->setObjectName(QStringLiteral("davetAcilir"));
  a->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  connect(a, &isletme_ayar_veriler::Acilir::degisti, this, [ben](bool acik) {
    if (ben) ben->davetAcik_ = acik;
  });
  return a;
}

QWidget *IceAktarmaKutusu::oncekiBolumu() {
  QPointer<IceAktarmaKutusu> ben(this);
  auto *ic = new QWidget(kart_);
  auto *iy = new QVBoxLayout(ic);
  iy->setContentsMargins(0, 0, 0, 0);
  iy->setSpacing(0);
  bool ilk = true;
  for (const auto &k : oncekiler_) {
    auto *s = cizgiliSatir(ic, ilk, QStringLiteral("oncekiAktarim"));
    ilk = false;
    auto *sy = new QHBoxLayout(s);
    sy->setContentsMargins(0, 6, 0, 6);
    // An undone import shows at half opacity: its texts in their colours at
    // half strength (the same pixels as the row faded by a graphics effect,
    // which renders the row into an image on every repaint).
    const bool geriAlindi = k.geriAlindi;
    auto *zl = new QLabel(aktarimZamani(k.zaman), s);
    ogeler::rol(zl, geriAlindi ? ogeler::Rol::yarimIkincil : ogeler::Rol::ikincil,
                QStringLiteral("font-size:12px;"));
    sy->addWidget(zl);
    const QString &tur = k.tur;
    // An import whose kind is not among the known targets still gets its row, with the raw key in
    // place of a label.
    const ice_aktarma::Hedef *h = ice_aktarma::hedef(tur);
    const QString &dosyaAdi = k.dosya;
    QString metin = (h ? h->etiket : tur) + QStringLiteral(" · ") +
                    (dosyaAdi.isEmpty() ? QStringLiteral("—") : dosyaAdi) + QStringLiteral(" · ") + k.satir +
                    QStringLiteral(" kayıt");
    if (k.musteri) metin += QStringLiteral(" · müşteri bilgili");
    auto *ml =
        geriAlindi ? iceAktarmaYazisi(metin, s, ogeler::Rol::yarimMetin, {}) : iceAktarmaYazisi(metin, s);
    ml->setObjectName(QStringLiteral("aktarimMetni"));
    sy->addWidget(ml, 1);
    // An undone import keeps its row as a record but loses the button, so it cannot be undone a
    // second time from here.
    if (!geriAlindi) {
      auto *g = ice_aktarma::kucukDugme(
          QStringLiteral("Geri al"),
          [ben, k] {
            // The handler holds its own copy of the import, because the list it came from can be
            // replaced while the button is on the card.
            if (ben) bilesenler::arkada(ben->geriAl(k), ben);
          },
          {}, s);
      g->setObjectName(QStringLiteral("geriAl"));
      sy->addWidget(g);
    } else {
      auto *gl = new QLabel(QStringLiteral("(geri alındı)"), s);
      ogeler::rol(gl, ogeler::Rol::yarimMetin);
      sy->addWidget(gl);
    }
    iy->addWidget(s);
  }
  auto *a = new isletme_ayar_veriler::Acilir(QStringLiteral("Önceki aktarımlar (%1)").arg(oncekiler_.size()),
                                             ic, oncekiAcik_, kart_);
  a->setObjectName(QStringLiteral("oncekiAcilir"));
  a->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  connect(a, &isletme_ayar_veriler::Acilir::degisti, this, [ben](bool acik) {
    if (ben) ben->oncekiAcik_ = acik;
  });
  return a;
}

// The pointer is cleared at once and not left to the deletion. Until the widget is really
// destroyed a QPointer stays set, and the next drawing would take the leaving widget for one it
// can keep.
template <class T>
void IceAktarmaKutusu::birak(QPointer<T> &w) {
  bilesenler::cikarSonraSil(w);
  w.clear();
}

// A kept section, or a new one in place of the old when its imza changed.
QWidget *IceAktarmaKutusu::bolum(KaliciBolum &b, const Json &imza, const std::function<QWidget *()> &yap) {
  // Both tests are needed: the pointer is null after birak although the imza is still the old one,
  // so a section that comes back unchanged is built again.
  if (b.w && b.imza == imza) return b.w;
  bilesenler::cikarSonraSil(b.w);
  b.w = yap();
  b.imza = imza;
  return b.w;
}

// A note of the card with `metin`, made when missing; gone without a text.
void IceAktarmaKutusu::notAyarla(QPointer<QLabel> &l, const QString &metin, const char *ad, ogeler::Rol rol,
                                 const QString &olcu) {
  if (metin.isEmpty()) {
    birak(l);
    return;
  }
  // The role and the object name are given only when the note is made; later drawings change the
  // text alone, and only when it differs.
  if (!l) {
    l = iceAktarmaYazisi(metin, kart_, rol, olcu);
    l->setObjectName(QLatin1String(ad));
  } else if (l->text() != metin) {
    l->setText(metin);
  }
}

// A change draws the card again in its order, but nothing whose content stays
// the same is made anew: the sections (the title, the target row, the
// matching grid with its preview, the value list, the invitations, the
// earlier imports) are kept while what they show (their `imza`) is
// unchanged, the grid and the preview are set to the matching in place, and
// the rows between them (the summary, the value row, the customer choice,
// the buttons, the notes) are made once and set to the state each time. The
// card's layout is filled again only when the order of its rows changes. A
// 50,000-row file made every change of one dropdown build thirteen dropdowns
// and count every value column again.
void IceAktarmaKutusu::ciz() {
  // Headers stand for a loaded file: each reading path fills them, and the branches below depend
  // on this one flag.
  const bool dosyaVar = !d_.basliklar.isEmpty();
  const QStringList degerAlanlari = dosyaVar ? d_.degerAlanlari(&farkliSayaci_) : QStringList();
  // This collects the rows in the order they should stand. Each step below adds its widget or
  // drops it, and the layout is compared with the list at the end.
  QList<QWidget *> sira;

  sira.append(bolum(baslikBolumu_, Json(true), [this] {
    return iceAktarmaYazisi(QStringLiteral("Başka sistemden aktar"), kart_,
                            QStringLiteral("font-size:18px;font-weight:bold;"));
  }));

  // The target list, the file button and the hint.
  Json ustImza = Json::array({json::ss(d_.hedef), json::ss(d_.dosyaAdi), dosyaVar});
  // The offered targets are part of the imza, so the row is made anew when the profile or the
  // section list arrives and changes them.
  for (const auto &[anahtar, secilir] : hedefListesi())
    ustImza.push_back(Json::array({json::ss(anahtar), secilir}));
  sira.append(bolum(ustBolumu_, ustImza, [this, dosyaVar] { return ustSatiri(dosyaVar); }));

  Satirlar &s = satirlar_;
  if (dosyaVar) {
    // The missing fields are worked out once per drawing and decide three things: the red part of
    // the summary, whether the matching section opens, and whether the import button is enabled.
    const QStringList eksik = d_.eksik();
    sira.append(ozetSatiri(eksik));
    sira.append(eslesmeAcilirAl(!eksik.isEmpty()));
    // This adds nothing, the value row, or the value row and the list of matches, so it appends to
    // `sira` itself instead of returning one widget.
    degerSatirlari(degerAlanlari, sira);
    if (d_.musteriVar())
      sira.append(musteriSatiri());
    else
      birak(s.musteri);
    sira.append(aktarSatiri(eksik.isEmpty()));
    notAyarla(s.turNotu, d_.turNotu(), "turNotu", ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    if (s.turNotu) sira.append(s.turNotu);
  } else {
    // Without a file the memory of the open section goes as well. The next file then counts as new
    // and is not compared with the missing fields of the last one.
    eslesmeAcik_.reset();
    oncekiEksikVar_ = false;
    birak(s.ozet);
    birak(eslesmeBolumu_.w);
    birak(s.deger);
    birak(degerBolumu_.w);
    birak(s.musteri);
    birak(s.aktar);
    birak(s.turNotu);
  }

  // The notes are set with or without a file: after a finished import the file's rows are gone,
  // and the summary must still be shown.
  notAyarla(s.bilgi, bilgi_, "bilgi", ogeler::Rol::koyu);
  if (s.bilgi) sira.append(s.bilgi);
  notAyarla(s.hata, hata_, "hata", ogeler::Rol::hata);
  if (s.hata) sira.append(s.hata);

  // The couriers' invitations.
  if (davetler_ && bekleyenDavetSayisi(davetler_->liste) > 0)
    sira.append(bolum(davetBolumu_, Json(davetSurumu_), [this] { return davetBolumu(); }));
  else
    birak(davetBolumu_.w);

  // Earlier imports.
  if (!oncekiler_.isEmpty())
    sira.append(bolum(oncekiBolumu_, Json(oncekiSurumu_), [this] { return oncekiBolumu(); }));
  else
    birak(oncekiBolumu_.w);

  QVBoxLayout *y = kart_->duzen();
  // Rows are compared by widget, so a section that was rebuilt counts as a change even at the same
  // place. When all match, the layout is left alone and no new pass is caused.
  bool ayni = y->count() == sira.size();
  for (int i = 0; ayni && i < sira.size(); ++i) ayni = y->itemAt(i)->widget() == sira[i];
  // Deleting an item taken from the layout frees only the layout's entry. The widgets belong to
  // their parent and are added again in the new order.
  if (!ayni) {
    while (QLayoutItem *o = y->takeAt(0)) delete o;
    for (QWidget *w : sira) y->addWidget(w);
  }
  // Sent last, when the card's layout already matches the state.
  Q_EMIT cizildi();
}

// The target list, the file button and, before a file, the hint.
QWidget *IceAktarmaKutusu::ustSatiri(bool dosyaVar) {
  QPointer<IceAktarmaKutusu> ben(this);
  auto *ust = new QWidget(kart_);
  auto *akis = new ogeler::AkisDuzeni(ust, 8);
  auto *secici = new QComboBox(ust);
  secici->setObjectName(QStringLiteral("hedefSecici"));
  auto *model = qobject_cast<QStandardItemModel *>(secici->model());
  for (const auto &[anahtar, secilir] : hedefListesi()) {
    const ice_aktarma::Hedef *h = ice_aktarma::hedef(anahtar);
    // The label is read without a test, so each key that hedefListesi returns needs its entry in
    // ice_aktarma::hedef.
    secici->addItem(h->etiket + (secilir ? QString() : QStringLiteral(" (işinize uygun değil)")), anahtar);
    // The entry just added is the last one, hence count() - 1. It stays visible with its remark
    // but cannot be picked.
    if (!secilir && model) model->item(secici->count() - 1)->setEnabled(false);
  }
  secici->setCurrentIndex(std::max(0, secici->findData(d_.hedef)));
  // QComboBox sends activated only for a choice made by the user, so setting the index in code
  // resets nothing. Picking the entry that is already chosen sends it too, and then starts over
  // like a new choice.
  connect(secici, &QComboBox::activated, this, [ben, secici](int) {
    if (ben) ben->hedefSec(secici->currentData().toString());
  });
  akis->addWidget(secici);
  auto *dosya =
      new QPushButton(d_.dosyaAdi.isEmpty() ? QStringLiteral("Dosya seç (CSV / JSON)") : d_.dosyaAdi, ust);
  dosya->setObjectName(QStringLiteral("dosyaDugmesi"));
  dosya->setAutoDefault(false);
  dosya->setCursor(Qt::PointingHandCursor);
  ogeler::rol(dosya, ogeler::Rol::markaCizgili,
              QStringLiteral("QPushButton{border-radius:8px;padding:4px 12px;}"));
  connect(dosya, &QPushButton::clicked, this, [ben] {
    if (ben) bilesenler::arkada(ben->dosyaSec(), ben);
  });
  akis->addWidget(dosya);
  if (!dosyaVar) {
    auto *ipucu = iceAktarmaYazisi(QStringLiteral("Tablo programınızda \"CSV UTF-8\" olarak kaydedin."), ust,
                                   ogeler::Rol::ikincil, {});
    akis->addWidget(ipucu);
  }
  return ust;
}

// The summary (the missing fields in red) and the AI column button.
QWidget *IceAktarmaKutusu::ozetSatiri(const QStringList &eksik) {
  QPointer<IceAktarmaKutusu> ben(this);
  Satirlar &s = satirlar_;
  // The summary is built twice: `ozet` as plain text for the accessible name, and `zengin` as HTML
  // for the label. With 120 rows, 8 headers and 6 matches both begin "120 satır · 8 sütundan 6
  // tanesi eşleşti".
  QString ozet = QString::number(d_.satirlar.size()) + QStringLiteral(" satır · ") +
                 QString::number(d_.basliklar.size()) + QStringLiteral(" sütundan ") +
                 QString::number(d_.eslesme.boyut()) + QStringLiteral(" tanesi eşleşti");
  QString zengin = ozet.toHtmlEscaped();
  if (!eksik.isEmpty()) {
    QStringList adlar;
    // The " *" at the end of a field's name is a mark for the lists and is taken out of the
    // sentence.
    for (const QString &a : eksik) adlar.append(d_.alanAdi(a).remove(QStringLiteral(" *")));
    ozet += QStringLiteral(" · eksik: ") + adlar.join(QStringLiteral(", "));
    zengin += QStringLiteral("<b style=\"color:%1\">").arg(renk::css(renk::Rol::hata)) +
              (QStringLiteral(" · eksik: ") + adlar.join(QStringLiteral(", "))).toHtmlEscaped() +
              QStringLiteral("</b>");
  }
  // An amount that cannot be read is flagged before anything is sent.
  if (const QStringList okunmayan = d_.okunmayanTutarlar(3, &tutarDenetcisi_); !okunmayan.isEmpty()) {
    // This is a warning only. The import button depends on the missing fields, not on amounts that
    // cannot be read.
    const QString m = QStringLiteral(" · okunamayan tutar: ") + okunmayan.join(QStringLiteral(", "));
    ozet += m;
    zengin += QStringLiteral("<b style=\"color:%1\">").arg(renk::css(renk::Rol::hata)) + m.toHtmlEscaped() +
              QStringLiteral("</b>");
  }
  // The label is made empty, and its text is set below by the same lines that serve later
  // drawings.
  if (!s.ozet) {
    s.ozet = new QWidget(kart_);
    auto *sy = new QHBoxLayout(s.ozet);
    sy->setContentsMargins(0, 0, 0, 0);
    s.ozetYazi = iceAktarmaYazisi(QString(), s.ozet, {}, Qt::RichText);
    s.ozetYazi->setObjectName(QStringLiteral("ozet"));
    sy->addWidget(s.ozetYazi, 1);
    s.yzSutun = ice_aktarma::kucukDugme(
        QStringLiteral("Yapay zekâ eşleştirsin"),
        [ben] {
          if (ben) bilesenler::arkada(ben->yzSutun(), ben);
        },
        {}, s.ozet);
    s.yzSutun->setObjectName(QStringLiteral("yzSutun"));
    sy->addWidget(s.yzSutun, 0, Qt::AlignTop);
  }
  if (s.ozetYazi->text() != zengin) s.ozetYazi->setText(zengin);
  if (s.ozetYazi->accessibleName() != ozet) s.ozetYazi->setAccessibleName(ozet);
  s.yzSutun->setEnabled(!mesgul_);
  return s.ozet;
}

// The matching grid and the preview: made anew for a new file (its first
// drawing), another target or other headers, else set in place.
QWidget *IceAktarmaKutusu::eslesmeAcilirAl(bool eksikVar) {
  QPointer<IceAktarmaKutusu> ben(this);
  // This has to be noted before the lines below fill the flag; it also forces a new grid further
  // down.
  const bool yeniDosya = !eslesmeAcik_;
  // A new file opens the section only if fields are missing. Later it is forced open only on the
  // step from none missing to some: if the user unmatches a required column it opens, and if they
  // then close it, it stays closed while the field is still missing.
  if (!eslesmeAcik_)
    eslesmeAcik_ = eksikVar;
  else if (eksikVar && !oncekiEksikVar_)
    eslesmeAcik_ = true;
  oncekiEksikVar_ = eksikVar;
  // The matching is left out of the imza on purpose: otherwise each choice in a dropdown would
  // replace the grid the user is working in.
  Json eslesmeImza = Json::array({json::ss(d_.hedef)});
  for (const QString &b : d_.basliklar) eslesmeImza.push_back(json::ss(b));
  if (!yeniDosya && eslesmeBolumu_.w && eslesmeBolumu_.imza == eslesmeImza && eslesmeAcilir_ && izgara_ &&
      onizleme_) {
    izgara_->eslesmeAyarla(d_.eslesme);
    auto icerik = onizlemeVerisi();
    // Many changes of the matching leave the first records looking the same, and then the preview
    // is not touched.
    if (icerik != onizlemeIcerigi_) {
      onizlemeIcerigi_ = std::move(icerik);
      ice_aktarma::onizlemeAyarla(onizleme_, onizlemeIcerigi_.first, onizlemeIcerigi_.second);
    }
    // Opens again when fields have just gone missing.
    eslesmeAcilir_->baslangicAcikAyarla(*eslesmeAcik_);
    return eslesmeBolumu_.w;
  }
  birak(eslesmeBolumu_.w);
  auto *acilir = new isletme_ayar_veriler::Acilir(QStringLiteral("Sütun eşleştirmesi ve önizleme"),
                                                  eslesmeBolumu(kart_), *eslesmeAcik_, kart_);
  acilir->setObjectName(QStringLiteral("eslesmeAcilir"));
  // The grid takes the card's width: two cells to a line on a wide card.
  acilir->layout()->setAlignment(acilir->icerik(), Qt::Alignment());
  acilir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  QPointer<isletme_ayar_veriler::Acilir> a(acilir);
  connect(acilir, &isletme_ayar_veriler::Acilir::degisti, this, [ben, a](bool acik) {
    if (!ben) return;
    ben->eslesmeAcik_ = acik;
    // The section's own flag follows, so that fields going missing
    // later open it again.
    if (a) a->baslangicAcikAyarla(acik);
  });
  eslesmeAcilir_ = acilir;
  eslesmeBolumu_.w = acilir;
  eslesmeBolumu_.imza = std::move(eslesmeImza);
  return eslesmeBolumu_.w;
}

// Value matching: the row with its AI button and, once matched, the list.
void IceAktarmaKutusu::degerSatirlari(const QStringList &degerAlanlari, QList<QWidget *> &sira) {
  QPointer<IceAktarmaKutusu> ben(this);
  Satirlar &s = satirlar_;
  // A file without such fields, or one whose column was just unmatched, loses both the row and the
  // list.
  if (degerAlanlari.isEmpty()) {
    birak(s.deger);
    birak(degerBolumu_.w);
    return;
  }
  QStringList etiketler;
  for (const QString &a : degerAlanlari)
    for (const auto &e : ice_aktarma::degerAlaniEtiketleri())
      if (e.anahtar == a) etiketler.append(e.etiket);
  const QString metin =
      etiketler.join(QStringLiteral(", ")) + QStringLiteral(" değerleri: ") +
      (d_.degerler.isEmpty() ? QStringLiteral("olduğu gibi aktarılır") : QStringLiteral("eşleştirildi"));
  if (!s.deger) {
    s.deger = new QWidget(kart_);
    auto *dy = new QHBoxLayout(s.deger);
    dy->setContentsMargins(0, 0, 0, 0);
    s.degerYazi = iceAktarmaYazisi(metin, s.deger);
    s.degerYazi->setObjectName(QStringLiteral("degerSatiri"));
    dy->addWidget(s.degerYazi, 1);
    s.yzDeger = ice_aktarma::kucukDugme(
        QStringLiteral("Yapay zekâ değerleri eşleştirsin"),
        [ben] {
          if (ben) bilesenler::arkada(ben->yzDeger(), ben);
        },
        {}, s.deger);
    s.yzDeger->setObjectName(QStringLiteral("yzDeger"));
    dy->addWidget(s.yzDeger, 0, Qt::AlignTop);
  } else if (s.degerYazi->text() != metin) {
    s.degerYazi->setText(metin);
  }
  s.yzDeger->setEnabled(!mesgul_);
  sira.append(s.deger);
  if (d_.degerler.isEmpty()) {
    birak(degerBolumu_.w);
    return;
  }
  // The imza holds the pairs themselves and not a counter, so an AI answer with the same matches
  // keeps the list that is already shown.
  Json degerImza = Json::array();
  for (const auto &[alan, tablo] : d_.degerler) {
    Json t = Json::array({json::ss(alan)});
    for (const auto &[kaynak, hedef] : tablo) t.push_back(Json::array({json::ss(kaynak), json::ss(hedef)}));
    degerImza.push_back(std::move(t));
  }
  sira.append(bolum(degerBolumu_, degerImza, [this] { return degerBolumu(); }));
}

// The customer choice.
QWidget *IceAktarmaKutusu::musteriSatiri() {
  QPointer<IceAktarmaKutusu> ben(this);
  Satirlar &s = satirlar_;
  if (!s.musteri) {
    // The box is made without a parent because the row needs it in its constructor; the row
    // becomes its parent right after.
    auto *kutu = new QCheckBox(QStringLiteral("Müşteri bilgilerini de aktar (ad, telefon, adres)"));
    auto *cerceve = new DegisenSatir(kutu, kart_);
    cerceve->setObjectName(QStringLiteral("musteriSatiri"));
    kutu->setParent(cerceve);
    kutu->setObjectName(QStringLiteral("musteriKutusu"));
    // The state is set before the signal is connected, so making the row does not call
    // musteriAyarla, and with it ciz, in the middle of a drawing. The choice comes from musteri_,
    // which outlasts the row when a file is closed.
    kutu->setChecked(musteri_);
    auto *my = new QVBoxLayout(cerceve);
    my->setContentsMargins(0, 0, 0, 0);
    my->setSpacing(2);
    my->addWidget(kutu);
    my->addWidget(iceAktarmaYazisi(QStringLiteral("İşaretlemezseniz müşteri sütunları aktarılmaz."), cerceve,
                                   ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    connect(kutu, &QCheckBox::toggled, this, [ben](bool a) {
      if (ben) ben->musteriAyarla(a);
    });
    s.musteri = cerceve;
    s.musteriKutusu = kutu;
  } else if (s.musteriKutusu->isChecked() != musteri_) {
    // With signals on, setChecked would send toggled and start ciz again from inside ciz.
    const QSignalBlocker engel(s.musteriKutusu);
    s.musteriKutusu->setChecked(musteri_);
  }
  return s.musteri;
}

// The import button and "vazgeç".
QWidget *IceAktarmaKutusu::aktarSatiri(bool eksiksiz) {
  QPointer<IceAktarmaKutusu> ben(this);
  Satirlar &s = satirlar_;
  const QString n = QString::number(d_.satirlar.size());
  // The number is that of the rows read from the file. For couriers the button speaks of inviting,
  // since that import sends invitations.
  const QString etiket =
      d_.hedef == u"kuryeler" ? n + QStringLiteral(" kuryeyi davet et") : n + QStringLiteral(" kaydı aktar");
  if (!s.aktar) {
    s.aktar = new QWidget(kart_);
    auto *ay = new QHBoxLayout(s.aktar);
    ay->setContentsMargins(0, 0, 0, 0);
    ay->setSpacing(12);
    // Enabled only while nothing runs and no required field is missing.
    s.aktarDugmesi = isletme_ayar_veriler::dugme(
        etiket,
        [ben] {
          // The button outlives many drawings, so the missing fields are asked for again at the
          // click and not taken from the time it was made. aktar tests mesgul_ itself.
          if (ben && ben->d_.eksik().isEmpty()) bilesenler::arkada(ben->aktar(), ben);
        },
        true, s.aktar);
    s.aktarDugmesi->setObjectName(QStringLiteral("aktarDugmesi"));
    ay->addWidget(s.aktarDugmesi);
    auto *vazgec = new QPushButton(QStringLiteral("vazgeç"), s.aktar);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    vazgec->setFlat(true);
    vazgec->setAutoDefault(false);
    vazgec->setCursor(Qt::PointingHandCursor);
    ogeler::rol(vazgec, ogeler::Rol::griBaglanti, QStringLiteral("QPushButton{padding:0;}"));
    connect(vazgec, &QPushButton::clicked, this, [ben] {
      if (ben) ben->sifirla();
    });
    ay->addWidget(vazgec);
    ay->addStretch(1);
  } else if (s.aktarDugmesi->text() != etiket) {
    s.aktarDugmesi->setText(etiket);
  }
  // Set on each drawing, because both conditions change while the same button stays on the card.
  s.aktarDugmesi->setEnabled(!mesgul_ && eksiksiz);
  return s.aktar;
}
