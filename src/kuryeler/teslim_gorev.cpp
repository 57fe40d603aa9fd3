/*
 * Shows the two task slots of one courier and sends a changed choice for the courier's approval.
 * yukle fills durum_, yuvalar_ and programlar_, a pick in a list changes one entry of yuvalar_,
 * and kaydet sends the chosen keys after two confirmations and then loads again. ciz rebuilds the
 * whole content from these fields, so a change of state shows only after it is called. Keys of the
 * form "tur:kod" link the list options, the current tasks and the programme texts. The coroutines
 * keep a QPointer to the section and check it after a wait before they touch its fields.
 */
#include "kuryeler/teslim_gorev.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak.h"
#include "platform/takvim_adlari.h"
#include "tema/kurye_renkleri.h"
#include "veri/kurye_gorev_okuma.h"
#include "zemvar/mesai.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace {

// Returned by reference so that bugunAyarla can assign to it. There is one function for all
// sections, and an empty one makes bugun use the system date.
std::function<QDate()> &bugunSaati() {
  static std::function<QDate()> f;
  return f;
}
QDate bugun() { return bugunSaati() ? bugunSaati()() : QDate::currentDate(); }

QLabel *gorevEtiket(const QString &metin, Rol r, QWidget *ust, const QString &olcu = {}) {
  return ogeler::duzYazi(metin, ust, r, olcu);
}

// The tasks the slots start with: the pending request's, else the current ones.
QList<kurye_gorev_okuma::Gorev> ilkGorevleri(const kurye_gorev_okuma::KuryeGorevleri &durum) {
  // A pending request with an empty list still wins over the current tasks: it asks for no tasks,
  // so both slots start empty. Only an absent list falls back to the current ones.
  if (durum.istek && durum.istek->gorevler) return *durum.istek->gorevler;
  return durum.gorevler;
}

// A confirmation of the task section: a narrow dialog with its title on top.
QDialog *onayPenceresi(QWidget *ust, const QString &ad, const QString &baslik) {
  auto *d = new QDialog(ust);
  d->setObjectName(ad);
  d->setFixedWidth(420);
  // onayla casts the layout back to QVBoxLayout to append its buttons, as do the callers that add
  // the body, so it has to stay a vertical box.
  auto *dz = new QVBoxLayout(d);
  d->setWindowTitle(baslik);
  dz->addWidget(gorevEtiket(baslik, Rol::metin, d, QStringLiteral("font-size:16px;font-weight:600;")));
  return d;
}

// "Vazgeç" and the confirming button under the body; true when it was pressed.
QCoro::Task<bool> onayla(QDialog *d, QString evet) {
  auto *satir = new QHBoxLayout;
  satir->addStretch(1);
  auto *hayir = new QPushButton(QStringLiteral("Vazgeç"), d);
  ogeler::rol(hayir, Rol::sessiz);
  auto *tamam = new QPushButton(evet, d);
  ogeler::rol(tamam, Rol::birincil);
  satir->addWidget(hayir);
  satir->addWidget(tamam);
  static_cast<QVBoxLayout *>(d->layout())->addLayout(satir);
  QObject::connect(hayir, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
  // Only the confirming button gives Accepted; "Vazgeç" and Escape both end as a rejection, so the
  // caller gets false.
  co_return co_await bilesenler::diyalogBekle(d) == QDialog::Accepted;
}

}  // namespace

namespace teslim_kurye {

std::optional<QString> programYazisi(const Json &program) {
  return programYazisi(kurye_gorev_okuma::programGunleri(program));
}

// Gives nothing for a programme without days. Seven days with equal hours become one phrase, such
// as "Her gün 09:00–18:00"; otherwise each day is listed with its own hours in the order received,
// joined by " · ".
std::optional<QString> programYazisi(const QList<kurye_gorev_okuma::ProgramGunu> &gunler) {
  struct Gun {
    QString kisa, bas, bit;
  };
  QList<Gun> sayilan;
  for (const kurye_gorev_okuma::ProgramGunu &g : gunler)
    sayilan << Gun{mesai::kisaGunAdi(g.gun), g.bas, g.bit};
  if (sayilan.isEmpty()) return std::nullopt;
  // The count is part of the test because six days with equal hours must still be listed by name,
  // or the free day would be lost. Reading sayilan[0] relies on the empty case having returned
  // above.
  const bool herGun = sayilan.size() == 7 && std::all_of(sayilan.begin(), sayilan.end(), [&](const Gun &g) {
                        return g.bas == sayilan[0].bas && g.bit == sayilan[0].bit;
                      });
  if (herGun) return QStringLiteral("Her gün ") + sayilan[0].bas + QStringLiteral("–") + sayilan[0].bit;
  QStringList l;
  for (const Gun &g : sayilan) l << g.kisa + QLatin1Char(' ') + g.bas + QStringLiteral("–") + g.bit;
  return l.join(QStringLiteral(" · "));
}

QString sonrakiAyTarihi(const QDate &bugunTarih) {
  // The remainder wraps the year: November gives 11 % 12 + 1 = 12, December gives 12 % 12 + 1 = 1.
  // The year itself is left out of the text.
  return QStringLiteral("1 ") + takvim_adlari::ayAdi(bugunTarih.month() % 12 + 1);
}

}  // namespace teslim_kurye

// Nothing is redrawn here; a section that is already open takes the new date at its next ciz or
// kaydet.
void TeslimGorevBolumu::bugunAyarla(std::function<QDate()> f) { bugunSaati() = std::move(f); }

TeslimGorevBolumu::TeslimGorevBolumu(QString kod, QString tel, QList<teslim_kurye::HavuzSecimi> havuzlar,
                                     QList<teslim_kurye::FirmaSecimi> firmalar,
                                     std::function<void()> degisince, QWidget *ust)
    : QFrame(ust),
      kod_(std::move(kod)),
      tel_(std::move(tel)),
      havuzlar_(std::move(havuzlar)),
      firmalar_(std::move(firmalar)),
      degisince_(std::move(degisince)) {
  setObjectName(QStringLiteral("TeslimGorevBolumu"));
  ogeler::rol(this, Rol::kart, QStringLiteral("border-radius:12px;"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(12, 12, 12, 12);
  // durum_ is still empty, so this first drawing shows the loading text until yukle draws again.
  // It needs duzen_, which is why the layout is made first.
  ciz();
  bilesenler::arkada(yukle(), this);
}

void TeslimGorevBolumu::girdiAyarla(QList<teslim_kurye::HavuzSecimi> havuzlar,
                                    QList<teslim_kurye::FirmaSecimi> firmalar) {
  // Drawing again replaces the combo boxes, so equal lists leave the widgets as they are. The keys
  // already chosen in the slots are not touched.
  if (havuzlar == havuzlar_ && firmalar == firmalar_) return;
  havuzlar_ = std::move(havuzlar);
  firmalar_ = std::move(firmalar);
  ciz();
}

// Builds the rows of a slot's list. The value of a row is the task key that yuvaSec stores, and an
// empty value means no task. Heading rows carry the third member as true and are added only when
// their group has entries. A firm without a name is shown by its code.
QList<TeslimGorevBolumu::Secenek> TeslimGorevBolumu::secenekler(
    const QList<teslim_kurye::HavuzSecimi> &havuzlar, const QList<teslim_kurye::FirmaSecimi> &firmalar) {
  QList<Secenek> l{{QStringLiteral("— boş —"), QString()},
                   {QStringLiteral("Paket ilanları"), QStringLiteral("ilan:ILAN")},
                   {QStringLiteral("Destek kurye"), QStringLiteral("destek:DESTEK")}};
  if (!havuzlar.isEmpty()) {
    l << Secenek{QStringLiteral("Havuzlar"), QString(), true};
    for (const auto &h : havuzlar)
      l << Secenek{QStringLiteral("Havuz: ") + h.ad, QStringLiteral("havuz:") + h.kod};
  }
  if (!firmalar.isEmpty()) {
    l << Secenek{QStringLiteral("Firmalar"), QString(), true};
    for (const auto &f : firmalar)
      l << Secenek{QStringLiteral("Firma: ") + f.ad.value_or(f.kod), QStringLiteral("firma:") + f.kod};
  }
  return l;
}

QString TeslimGorevBolumu::ad(const QString &anahtar, const Json &durum,
                              const QList<teslim_kurye::HavuzSecimi> &havuzlar,
                              const QList<teslim_kurye::FirmaSecimi> &firmalar) {
  return ad(anahtar, kurye_gorev_okuma::kuryeGorevleri(durum), havuzlar, firmalar);
}

// Makes the display name of a task key. It splits at the first colon, so "firma:A1" gives the kind
// "firma" and the code "A1", and later colons stay in the code. A kind that is not matched above
// the firm search is named like a firm. The firm's name comes from the given list, else from the
// current task with the same key, else it is the code itself.
QString TeslimGorevBolumu::ad(const QString &anahtar, const kurye_gorev_okuma::KuryeGorevleri &durum,
                              const QList<teslim_kurye::HavuzSecimi> &havuzlar,
                              const QList<teslim_kurye::FirmaSecimi> &firmalar) {
  const qsizetype ikiNokta = anahtar.indexOf(QLatin1Char(':'));
  const QString tur = ikiNokta < 0 ? anahtar : anahtar.left(ikiNokta);
  const QString kod = ikiNokta < 0 ? QString() : anahtar.mid(ikiNokta + 1);
  if (tur == u"ilan") return QStringLiteral("Paket ilanları");
  if (tur == u"destek") return QStringLiteral("Destek kurye");
  if (tur == u"havuz") {
    for (const auto &h : havuzlar)
      if (h.kod == kod) return QStringLiteral("Havuz: ") + h.ad;
    // A pool that is not in the given list still gets a readable name instead of its code.
    return QStringLiteral("Havuz: Ortak havuz");
  }
  QString isim;
  bool bulundu = false;
  for (const auto &f : firmalar)
    if (f.kod == kod && f.ad) {
      isim = *f.ad;
      bulundu = true;
      break;
    }
  if (!bulundu) {
    for (const kurye_gorev_okuma::Gorev &g : durum.gorevler)
      if (g.anahtar() == anahtar) {
        isim = g.ad;
        // The prefix has 7 characters and is put back in the return, so it is cut here to avoid
        // showing it twice.
        if (isim.startsWith(QStringLiteral("Firma: "))) isim = isim.mid(7);
        break;
      }
  }
  if (isim.isEmpty()) isim = kod;
  return QStringLiteral("Firma: ") + isim;
}

// Decides how slot i appears; the order of the tests matters. The e tasks held elsewhere close
// empty slots from the end: with e = 1 only i = 1 satisfies i >= 2 - 1, with e = 2 both do. A
// filled slot is never closed this way, so its task stays visible and removable. With the month's
// limit reached, an empty slot becomes hakDoldu and a current task becomes kilitli.
TeslimGorevBolumu::Yuva TeslimGorevBolumu::yuvaGorunumu(int i, const QString &k, int e, bool sinir,
                                                        const QSet<QString> &mevcut) {
  if (i >= 2 - e && k.isEmpty()) return Yuva::aktifGorev;
  // A key that is not among the current tasks, for example one taken from a pending request, keeps
  // the full list even at the limit.
  const bool kilitli = sinir && (k.isEmpty() || mevcut.contains(k));
  if (kilitli && k.isEmpty()) return Yuva::hakDoldu;
  if (kilitli) return Yuva::kilitli;
  return Yuva::liste;
}

// Before the first load an empty state stands in, so a name can still be formed from the lists or
// the code.
QString TeslimGorevBolumu::adi(const QString &anahtar) const {
  return ad(anahtar, durum_.value_or(kurye_gorev_okuma::KuryeGorevleri{}), havuzlar_, firmalar_);
}

QList<kurye_gorev_okuma::Gorev> TeslimGorevBolumu::mevcutlar() const {
  return durum_ ? durum_->gorevler : QList<kurye_gorev_okuma::Gorev>{};
}

QSet<QString> TeslimGorevBolumu::mevcutAnahtarlar() const {
  QSet<QString> s;
  for (const kurye_gorev_okuma::Gorev &g : mevcutlar()) s.insert(g.anahtar());
  return s;
}

int TeslimGorevBolumu::digerGorev() const { return durum_ ? durum_->digerGorev : 0; }
int TeslimGorevBolumu::buAy() const { return durum_ ? durum_->buAy : 0; }

// Empty slots are skipped, so the result has zero to two keys and no longer tells which slot a key
// came from.
QStringList TeslimGorevBolumu::secilenler() const {
  QStringList l;
  for (const QString &k : yuvalar_)
    if (!k.isEmpty()) l << k;
  return l;
}

// Compares as sorted lists, so moving the same tasks between the two slots is no change.
// Duplicates count: the same key in both slots differs from a single current task, which lets
// kaydet be pressed and answer with its message.
bool TeslimGorevBolumu::degismedi() const {
  QStringList a = secilenler();
  QStringList b;
  for (const kurye_gorev_okuma::Gorev &g : mevcutlar()) b << g.anahtar();
  a.sort();
  b.sort();
  return a.join(QLatin1Char(',')) == b.join(QLatin1Char(','));
}

bool TeslimGorevBolumu::kaydetAcik() const {
  if (mesgul_ || !durum_) return false;
  // With a request pending, saving is open even when the slots equal the current tasks, so the
  // pending choice can be followed by one that returns to them.
  const bool bekleyen = durum_->istek.has_value();
  return bekleyen || !degismedi();
}

// The index must be 0 or 1, as it is not checked. Both messages are cleared because they belong to
// the choice before this one.
void TeslimGorevBolumu::yuvaSec(int i, const QString &deger) {
  yuvalar_[i] = deger;
  hata_.clear();
  bilgi_.clear();
  ciz();
}

// A pending request comes before the last reply. altSatir takes this text apart again by its
// opening words and by the time in brackets at its end, so the two must be changed together. A
// request with an absent list and one with an empty list both read "görev yok", and a missing time
// is left out.
QString TeslimGorevBolumu::durumMetni() const {
  if (!durum_) return {};
  auto zaman = [](const std::optional<qint64> &z) {
    return z ? QStringLiteral(" (") + teslim_kurye::gunSaat(*z) + QLatin1Char(')') : QString();
  };
  if (const std::optional<kurye_gorev_okuma::GorevIstegi> &istek = durum_->istek) {
    QStringList adlar;
    for (const kurye_gorev_okuma::Gorev &g : istek->gorevler.value_or(QList<kurye_gorev_okuma::Gorev>{}))
      adlar << adi(g.anahtar());
    return QStringLiteral("Kurye onayı bekleniyor: ") +
           (adlar.isEmpty() ? QStringLiteral("görev yok") : adlar.join(QStringLiteral(", "))) +
           zaman(istek->zaman);
  }
  if (const std::optional<kurye_gorev_okuma::GorevYaniti> &son = durum_->sonYanit) {
    if (son->reddetti)
      return QStringLiteral("Kurye son görev değişikliğini reddetti") + zaman(son->zaman) + QLatin1Char('.');
    if (son->onayladi)
      return QStringLiteral("Kurye son değişikliği onayladı") + zaman(son->zaman) + QLatin1Char('.');
  }
  return {};
}

void TeslimGorevBolumu::ciz() {
  // The old content may hold the combo box whose signal is still running through yuvaSec, so it
  // must not be destroyed on the spot.
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  // The button belonged to the old content; the pointer stays null when the loading or error text
  // is all that is drawn.
  kaydet_ = nullptr;
  icerik_ = new QWidget(this);
  auto *dz = new QVBoxLayout(icerik_);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(8);
  duzen_->addWidget(icerik_);
  // Only the time before the first successful load ends here. When a later load fails, durum_
  // keeps its old value and the error appears under the slots instead.
  if (!durum_) {
    if (hata_.isEmpty())
      dz->addWidget(gorevEtiket(QStringLiteral("Görevler yükleniyor…"), Rol::ikincil, icerik_));
    else
      dz->addWidget(gorevEtiket(hata_, Rol::hata, icerik_));
    Q_EMIT cizildi();
    return;
  }
  const QList<kurye_gorev_okuma::Gorev> mevcut = mevcutlar();
  const QSet<QString> mevcutA = mevcutAnahtarlar();
  const int e = digerGorev();
  const int u = buAy();
  // Three task choices a month are allowed; from the third on, slots offer only removal of current
  // tasks or are closed.
  const bool sinir = u >= 3;
  const QString sonrakiAy = teslim_kurye::sonrakiAyTarihi(bugun());

  ustBolum(dz, mevcut, e, u, sinir, sonrakiAy);

  const QList<Secenek> secenekList = secenekler(havuzlar_, firmalar_);
  for (int i = 0; i < 2; ++i) {
    dz->addWidget(yuvaKutusu(i, secenekList, mevcut, mevcutA, e, sinir));
  }

  altSatir(dz);
  if (!hata_.isEmpty()) {
    auto *h = gorevEtiket(hata_, Rol::hata, icerik_);
    h->setObjectName(QStringLiteral("gorevHatasi"));
    dz->addWidget(h);
  }
  if (!bilgi_.isEmpty()) {
    auto *b = gorevEtiket(bilgi_, Rol::basari, icerik_);
    b->setObjectName(QStringLiteral("gorevBilgisi"));
    dz->addWidget(b);
  }
  Q_EMIT cizildi();
}

// The title, this month's choices and the task count, with the warnings of a
// task elsewhere and of a used-up month.
void TeslimGorevBolumu::ustBolum(QVBoxLayout *dz, const QList<kurye_gorev_okuma::Gorev> &mevcut, int e, int u,
                                 bool sinir, const QString &sonrakiAy) {
  auto *ust = new QHBoxLayout;
  ust->addWidget(
      gorevEtiket(QStringLiteral("Görev"), Rol::metin, icerik_, QStringLiteral("font-weight:600;")));
  auto *secim = gorevEtiket(QStringLiteral("Bu ay görev seçimi: <b>%1 / 3</b>").arg(u), Rol::orta, icerik_);
  secim->setWordWrap(false);
  secim->setTextFormat(Qt::RichText);
  ust->addWidget(secim);
  // Tasks at another employer count too: one here and one elsewhere read "2 / 2 görev".
  auto *hap = gorevEtiket(QStringLiteral("%1 / 2 görev").arg(mevcut.size() + e), Rol::rozet, icerik_,
                          QStringLiteral("border-radius:9px;padding:1px 8px;"));
  hap->setObjectName(QStringLiteral("gorevSayisi"));
  ust->addWidget(hap);
  ust->addStretch(1);
  dz->addLayout(ust);
  if (e >= 1)
    dz->addWidget(gorevEtiket(
        QStringLiteral("Kuryenin başka bir işverende %1 görevi var; burada en çok %2 görev verilebilir.")
            .arg(e)
            .arg(std::max(0, 2 - e)),
        Rol::uyari, icerik_));
  if (sinir)
    dz->addWidget(gorevEtiket(
        QStringLiteral("Kurye bu ay 3 / 3 görev seçimini kullandı; ") + sonrakiAy +
            QStringLiteral(" tarihine kadar yeni görev verilemez, yalnız mevcut görev kaldırılabilir."),
        Rol::uyari, icerik_));
}

// One task slot: its number, its list (or why it is closed) and its notes.
QWidget *TeslimGorevBolumu::yuvaKutusu(int i, const QList<Secenek> &secenekList,
                                       const QList<kurye_gorev_okuma::Gorev> &mevcut,
                                       const QSet<QString> &mevcutA, int e, bool sinir) {
  const QString k = yuvalar_[i];
  auto *kutu = new QWidget(icerik_);
  kutu->setObjectName(QStringLiteral("yuva%1").arg(i + 1));
  // The width is read while drawing: from 640 pixels the slot is one row with fixed column widths,
  // below that its parts are stacked.
  const bool genis = width() >= 640;
  QBoxLayout *kd = genis ? static_cast<QBoxLayout *>(new QHBoxLayout(kutu)) : new QVBoxLayout(kutu);
  kd->setContentsMargins(0, 0, 0, 0);
  auto *no = gorevEtiket(QStringLiteral("%1. görev").arg(i + 1), Rol::metin, kutu);
  if (genis) no->setFixedWidth(96);
  kd->addWidget(no);
  const Yuva y = yuvaGorunumu(i, k, e, sinir, mevcutA);
  if (y == Yuva::aktifGorev || y == Yuva::hakDoldu) {
    auto *g = gorevEtiket(y == Yuva::aktifGorev ? QStringLiteral("Kuryenin aktif görevi var")
                                                : QStringLiteral("Bu ay görev seçim hakkı doldu"),
                          Rol::sonuk, kutu, QStringLiteral("padding:6px;border-radius:6px;"));
    g->setObjectName(QStringLiteral("kapaliYuva"));
    ogeler::rol(g, Rol::zemin, QStringLiteral("padding:6px;border-radius:6px;"));
    if (genis) g->setFixedWidth(352);
    kd->addWidget(g);
  } else {
    auto *c = new QComboBox(kutu);
    c->setObjectName(QStringLiteral("yuvaListesi"));
    if (genis) c->setFixedWidth(352);
    // A locked slot offers just two rows: the empty value, which removes the task, and the task
    // itself, preselected. After a removal the slot is empty at the limit, so the next drawing
    // shows it closed.
    if (y == Yuva::kilitli) {
      c->addItem(QStringLiteral("— görevi kaldır —"), QString());
      c->addItem(adi(k), k);
      c->setCurrentIndex(1);
      c->setProperty("kilitli", true);
    } else {
      int secili = 0;
      for (const Secenek &s : secenekList) {
        c->addItem(s.metin, s.deger);
        if (s.baslik) {
          // Headings have an empty value, so picking one would empty the slot; taking away these
          // flags makes them unselectable. The cast relies on QComboBox using a QStandardItemModel
          // by default, and a null model just leaves the row as it is.
          auto *m = qobject_cast<QStandardItemModel *>(c->model());
          if (auto *oge = m ? m->item(c->count() - 1) : nullptr) {
            oge->setFlags(oge->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            QFont f = oge->font();
            f.setBold(true);
            oge->setFont(f);
          }
        } else if (!k.isEmpty() && s.deger == k) {
          secili = c->count() - 1;
        }
      }
      c->setCurrentIndex(secili);
    }
    // activated fires only on the user's own pick, so setting the index from code does not reach
    // yuvaSec and its redraw. The value is read from the box before that redraw replaces it.
    connect(c, &QComboBox::activated, this,
            [this, i, c](int idx) { yuvaSec(i, c->itemData(idx).toString()); });
    kd->addWidget(c);
  }
  yuvaNotlari(kd, kutu, k, mevcut);
  if (genis) kd->addStretch(1);
  return kutu;
}

// The notes of a slot: awaiting the firm, a support task, the task's shift
// program with its button, or what saving does.
void TeslimGorevBolumu::yuvaNotlari(QBoxLayout *kd, QWidget *kutu, const QString &k,
                                    const QList<kurye_gorev_okuma::Gorev> &mevcut) {
  // Points into mevcut, so it is valid only during this call. It stays null for an empty slot and
  // for a key that is not a current task yet.
  const kurye_gorev_okuma::Gorev *t = nullptr;
  for (const kurye_gorev_okuma::Gorev &g : mevcut)
    if (!k.isEmpty() && g.anahtar() == k) t = &g;
  // Waiting for the firm comes first: a task in that state shows neither the support note nor the
  // shift button.
  if (t && t->bekliyor) {
    kd->addWidget(gorevEtiket(QStringLiteral("Firmanın onayı bekleniyor"), Rol::uyari, kutu));
  } else if (t && t->tur == u"destek") {
    kd->addWidget(gorevEtiket(QStringLiteral("Günlük işler Kurye yönetim kurumu › Destek kurye gönder'den"),
                              Rol::ikincil, kutu));
  } else if (t) {
    if (programlar_.contains(k))
      kd->addWidget(gorevEtiket(programlar_.value(k), Rol::metin, kutu));
    else
      kd->addWidget(gorevEtiket(QStringLiteral("Mesai yazılmadı"), Rol::sonuk, kutu));
    auto *mesai = new QPushButton(QStringLiteral("Mesai gir"), kutu);
    mesai->setObjectName(QStringLiteral("mesaiGir"));
    ogeler::rol(mesai, Rol::cizgili);
    const QString tel = tel_;
    connect(mesai, &QPushButton::clicked, this, [tel] {
      // Set before the courier is selected, so whatever reacts to the selection already finds the
      // flag true.
      kurye_detay::kuryeMesaiAc().ayarla(true);
      kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, QStringLiteral("ana")});
    });
    kd->addWidget(mesai);
  } else if (!k.isEmpty()) {
    kd->addWidget(gorevEtiket(QStringLiteral("Kaydedince kuryenin onayına gider"), Rol::ikincil, kutu));
  }
}

// The state line and the save button.
void TeslimGorevBolumu::altSatir(QVBoxLayout *dz) {
  auto *alt = new QHBoxLayout;
  const QString dm = durumMetni();
  auto *durumE = new QLabel(icerik_);
  durumE->setObjectName(QStringLiteral("gorevDurumu"));
  durumE->setTextFormat(Qt::RichText);  // what comes from the backend is escaped below
  durumE->setWordWrap(true);
  if (dm.startsWith(QStringLiteral("Kurye onayı bekleniyor: "))) {
    // The opening words have 24 characters including the last space. The time is looked for from
    // the end because a name may itself contain " (", and only the part before it is set in bold.
    const QString kalan = dm.mid(24);
    const qsizetype p = kalan.lastIndexOf(QStringLiteral(" ("));
    durumE->setText(QStringLiteral("Kurye onayı bekleniyor: <b>") +
                    (p < 0 ? kalan.toHtmlEscaped() : kalan.left(p).toHtmlEscaped()) + QStringLiteral("</b>") +
                    (p < 0 ? QString() : kalan.mid(p).toHtmlEscaped()));
    ogeler::rol(durumE, Rol::metin);
  } else {
    durumE->setText(dm.toHtmlEscaped());
    // The refusal is recognised by this word in the text of durumMetni, so rewording it there
    // would also lose the error colour.
    ogeler::rol(durumE, dm.contains(QStringLiteral("reddetti")) ? Rol::hata : Rol::ikincil);
  }
  // Keeps the plain text beside the label's markup.
  durumE->setProperty("metin", dm);
  alt->addWidget(durumE, 1);
  kaydet_ = new QPushButton(QStringLiteral("Kaydet"), icerik_);
  kaydet_->setObjectName(QStringLiteral("gorevKaydet"));
  ogeler::rol(kaydet_, Rol::birincil);
  // Evaluated only while drawing, so any change of mesgul_, durum_ or yuvalar_ needs a ciz for the
  // button to follow.
  kaydet_->setEnabled(kaydetAcik());
  connect(kaydet_, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
  alt->addWidget(kaydet_);
  dz->addLayout(alt);
}

// Loads tasks and shift programmes together and sets the slots from them, replacing picks that
// were not sent. Copies of kod_ and tel_ live in the coroutine, so they outlast the section if it
// is closed during the reads.
QCoro::Task<> TeslimGorevBolumu::yukle() {
  QPointer<TeslimGorevBolumu> ben(this);
  const QString kod = kod_;
  const QString tel = tel_;
  auto gorevler = kurye_gorev_okuma::kuryeGorevleriOku(kod, tel);
  auto programOkuma = kurye_gorev_okuma::gorevProgramlari(kod, tel);
  kurye_gorev_okuma::KuryeGorevleri d;
  std::exception_ptr hata;
  try {
    d = co_await std::move(gorevler);
  } catch (...) {
    // The error is kept rather than handled at once, so the programme read is also awaited before
    // the function ends.
    hata = std::current_exception();
  }
  const QMap<QString, QList<kurye_gorev_okuma::ProgramGunu>> gunler = co_await std::move(programOkuma);
  if (!ben) co_return;
  // The earlier state, slots and programme texts stay as they were; only the message changes.
  if (hata) {
    hata_ = paketler::hataMetni(hata);
    ciz();
    co_return;
  }
  // Has to be taken before d is moved into durum_ below.
  const QList<kurye_gorev_okuma::Gorev> ilkGorevler = ilkGorevleri(d);
  // The programme texts of the places.
  QMap<QString, QString> programlar;
  for (auto it = gunler.cbegin(); it != gunler.cend(); ++it)
    if (const auto y = teslim_kurye::programYazisi(it.value())) programlar.insert(it.key(), *y);
  durum_ = std::move(d);
  yuvalar_[0] = ilkGorevler.size() > 0 ? ilkGorevler[0].anahtar() : QString();
  yuvalar_[1] = ilkGorevler.size() > 1 ? ilkGorevler[1].anahtar() : QString();
  programlar_ = programlar;
  ciz();
}

// Asks the first confirmation and gives true only when it is accepted. The arguments are taken by
// value because the coroutine is suspended while the dialog is open. An empty adlar means that all
// tasks are being removed.
QCoro::Task<bool> TeslimGorevBolumu::ilkOnay(QString adlar, kurye_gorev_okuma::GorevOnBilgisi on, bool sinir,
                                             QStringList kaldirilan, QString sonrakiAy) {
  auto *d =
      onayPenceresi(window(), QStringLiteral("gorevOnayi1"),
                    QStringLiteral("1. onay · ") + (adlar.isEmpty() ? QStringLiteral("görev yok") : adlar));
  auto *dz = static_cast<QVBoxLayout *>(d->layout());
  dz->addWidget(gorevEtiket(QStringLiteral("Kuryenin bütün kayıtlı mesaileri silinecek."), Rol::hata, d));
  QString metin = QStringLiteral("Bu ay ") + on.buAy + QStringLiteral("/3 görev seçimi kullanıldı");
  if (on.yeni) metin += QStringLiteral("; bu değişiklik ") + *on.yeni + QStringLiteral(" yeni görev ekliyor");
  metin += QStringLiteral(". Onaylayınca kuryeye ve size bildirilir.");
  dz->addWidget(gorevEtiket(metin, Rol::metin, d));
  // The warning needs both conditions: below the limit a removed task can be replaced this month,
  // and without a removal there is nothing to warn about.
  if (sinir && !kaldirilan.isEmpty()) {
    auto *kutu = new QFrame(d);
    kutu->setObjectName(QStringLiteral("kaldirmaUyarisi"));
    ogeler::rol(kutu, Rol::uyariKutusu);
    auto *kd = new QVBoxLayout(kutu);
    kd->addWidget(gorevEtiket(
        QStringLiteral("Kurye bu ayki 3 görev seçimini kullandı. ") + kaldirilan.join(QStringLiteral(", ")) +
            QStringLiteral(" görevini kaldırırsanız ") + sonrakiAy +
            QStringLiteral(" tarihine kadar kuryeyi siz de görevlendiremezsiniz; kurye de başka bir "
                           "yerde görev alamaz (kendi açtığı işyerindeki görevi hariç)."),
        Rol::uyari, kutu));
    kd->addWidget(gorevEtiket(
        QStringLiteral("Bu sürede kullanamayacağınız kurye için sigorta dondurma ya da işten çıkış / "
                       "yeniden giriş işlemi gerekebilir."),
        Rol::uyari, kutu));
    dz->addWidget(kutu);
  }
  co_return co_await onayla(d, QStringLiteral("Onayla"));
}

QCoro::Task<bool> TeslimGorevBolumu::ikinciOnay(QString adlar) {
  auto *d =
      onayPenceresi(window(), QStringLiteral("gorevOnayi2"),
                    QStringLiteral("2. onay · ") + (adlar.isEmpty() ? QStringLiteral("görev yok") : adlar));
  static_cast<QVBoxLayout *>(d->layout())
      ->addWidget(gorevEtiket(QStringLiteral("Kuryenin seçtiği bölgelere uygunluğunu kontrol ettiniz mi?"),
                              Rol::metin, d));
  co_return co_await onayla(d, QStringLiteral("Evet, kuryeye gönder"));
}

// Sends the chosen tasks in fixed steps: duplicate check, preliminary information, first
// confirmation, gorevHakkiBildir, second confirmation, then the request itself and a fresh load. A
// failure stops the chain with a message and a refused dialog stops it silently; either way the
// slots keep their choice for another try.
QCoro::Task<> TeslimGorevBolumu::kaydet() {
  QPointer<TeslimGorevBolumu> ben(this);
  hata_.clear();
  bilgi_.clear();
  const QStringList secilen = secilenler();
  // Caught before any call is made; both slots set to "ilan:ILAN" end here.
  if (secilen.size() == 2 && secilen[0] == secilen[1]) {
    hata_ = QStringLiteral("Aynı görev iki kez seçildi.");
    ciz();
    co_return;
  }
  ciz();
  const bool sinir = buAy() >= 3;
  QStringList kaldirilan;
  const QSet<QString> secilenK(secilen.begin(), secilen.end());
  // Current tasks that are no longer chosen: with A and B current and only A chosen, the list
  // holds the name of B. It is built before the first wait, so it matches the state at the moment
  // of the press.
  for (const kurye_gorev_okuma::Gorev &g : mevcutlar())
    if (!secilenK.contains(g.anahtar())) kaldirilan << adi(g.anahtar());
  const QString sonrakiAy = teslim_kurye::sonrakiAyTarihi(bugun());
  const QString kod = kod_;
  const QString tel = tel_;
  kurye_gorev_okuma::GorevOnBilgisi on;
  try {
    on = co_await kurye_gorev_okuma::gorevOnBilgisi(kod, tel, secilen);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // The call can also succeed and carry a refusal in its result, which stops the saving just like
  // an exception.
  if (on.hata) {
    hata_ = *on.hata;
    ciz();
    co_return;
  }
  QStringList adlarL;
  for (const QString &k : secilen) adlarL << adi(k);
  const QString adlar = adlarL.join(QStringLiteral(", "));
  const bool bir = co_await ilkOnay(adlar, on, sinir, kaldirilan, sonrakiAy);
  if (!ben || !bir) co_return;
  // Closes the save button during the call; the ciz after it is what makes this visible. Each path
  // that goes on with a living section has to clear it again.
  mesgul_ = true;
  ciz();
  try {
    // Runs between the two confirmations, so refusing the second one stops the task request but
    // does not undo this call.
    co_await kurye_gorev_okuma::gorevHakkiBildir(kod, tel);
  } catch (...) {
    QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    mesgul_ = false;
    hata_ = m.isEmpty() ? QStringLiteral("Gönderilemedi.") : m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // Released before the second dialog, because refusing it returns without any further change and
  // the button must be usable then.
  mesgul_ = false;
  ciz();
  const bool iki = co_await ikinciOnay(adlar);
  if (!ben || !iki) co_return;
  mesgul_ = true;
  ciz();
  try {
    co_await kurye_gorev_okuma::gorevIstegiGonder(kod, tel, secilen);
    if (!ben) co_return;
    // Set before yukle so that the drawing at its end already shows the message.
    bilgi_ = QStringLiteral("Kuryenin onayına gönderildi. Kurye onaylayınca görev başlar.");
    co_await yukle();
    if (!ben) co_return;
    // Called after the fresh load, so the owner is told when this section already shows the new
    // state. Being inside the try, an exception from it also ends in the message line.
    if (degisince_) degisince_();
  } catch (...) {
    QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m.isEmpty() ? QStringLiteral("Gönderilemedi.") : m;
  }
  // degisince_ runs the owner's code, which may have removed this section, so the pointer is
  // checked once more before the button is released.
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}
