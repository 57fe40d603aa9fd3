/*
 * Shows the state of the disk archive and lets the user choose its folder or write to it now. oku
 * fetches the status and the folder permission into durum_ and izin_, and ciz rebuilds the whole
 * card from these together with mesaj_, hata_ and mesgul_. The buttons start sec and yaz, which
 * store their outcome as a message or an error and normally finish with oku, so the card shows the
 * new state. Because the work is asynchronous, each coroutine holds a QPointer to the box and
 * tests it after waiting, before using members.
 */
#include "isletme_ayar/isletme_ayar_disk_arsivi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

#include "isletme_ayar/isletme_ayar_veriler.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/paketler.h"

namespace {
// Escapes before adding the tags, so a device or folder name containing "<" or "&" shows as typed
// inside rich text.
QString arsivKalin(const QString &s) {
  return QStringLiteral("<b>") + s.toHtmlEscaped() + QStringLiteral("</b>");
}
// For the plain pieces of a rich text line; every piece joined with arsivKalin output has to be
// escaped as well.
QString arsivDuz(const QString &s) { return s.toHtmlEscaped(); }
}  // namespace

DiskArsiviKutusu::DiskArsiviKutusu(std::function<void()> cihazlarimiAc, QWidget *ust)
    : QWidget(ust), cihazlarimiAc_(std::move(cihazlarimiAc)) {
  setObjectName(QStringLiteral("DiskArsiviKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  y->addWidget(govde_);
  // Draws an empty box first, as there is no status yet; oku then fills it when the answer comes.
  ciz();
  oku();
}

// The order of the tests sets the priority: not set up wins over a stored error, and an error wins
// over lateness. An archive that is late and also has an error therefore reads "hata". Before the
// first status the text is empty.
QString DiskArsiviKutusu::cip() const {
  if (!durum_) return {};
  if (!durum_->kurulu) return QStringLiteral("kurulmadı");
  if (durum_->sonHata) return QStringLiteral("hata");
  return durum_->gecikti() ? QStringLiteral("yazılmıyor") : QStringLiteral("çalışıyor");
}

// not_ is null after a redraw that needed no note, hence the empty string.
QString DiskArsiviKutusu::notMetni() const { return not_ ? not_->text() : QString(); }

QCoro::Task<> DiskArsiviKutusu::oku() {
  QPointer<DiskArsiviKutusu> ben(this);
  try {
    // Status and permission go into locals first and are stored together. If either call throws,
    // durum_ and izin_ keep their former values and the card goes on showing the last known state
    // with the error added.
    ArsivDurumu okunan = co_await DiskArsivi::durum();
    const QString izin = DiskArsivi::izin();
    if (!ben) co_return;
    durum_ = std::move(okunan);
    izin_ = izin;
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  // mesaj_ and hata_ are not cleared in this method. That is what lets sec and yaz set a text and
  // then call it without losing the text.
  ciz();
}

QCoro::Task<> DiskArsiviKutusu::sec() {
  QPointer<DiskArsiviKutusu> ben(this);
  hata_.clear();
  mesaj_.clear();
  ciz();
  try {
    // A copy, since durum_ can be replaced by another read while the folder choice is open.
    // Without a status yet, a default one is passed.
    const ArsivDurumu durum = durum_.value_or(ArsivDurumu{});
    const std::optional<QString> metin = co_await DiskArsivi::klasorSec(durum, this);
    // No text back means there is no outcome to report: the method ends without a message and
    // without reading the status again.
    if (!metin || !ben) co_return;
    mesaj_ = *metin;
    ciz();
    // Reads the status again, because the choice may have changed the folder or the writers; the
    // message set above stays on the card.
    co_await oku();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
  }
}

QCoro::Task<> DiskArsiviKutusu::yaz() {
  QPointer<DiskArsiviKutusu> ben(this);
  // Must be set before ciz, which then builds the write button with an empty action, so a second
  // press cannot start another write. Every normal way out below sets it back before its last
  // redraw.
  mesgul_ = true;
  hata_.clear();
  ciz();
  // Permission is requested only when the last known value is not "granted"; otherwise the write
  // starts directly.
  if (izin_ != QLatin1String("granted")) {
    bool verildi = false;
    try {
      verildi = co_await DiskArsivi::izinIste(this);
    } catch (...) {
      // The folder could not be kept on this computer: not granted.
      verildi = false;
    }
    // The request waits on the user, so the box may be gone by now, whether the call returned or
    // threw.
    if (!ben) co_return;
    izin_ = verildi ? QStringLiteral("granted") : QStringLiteral("yok");
    ciz();
    if (!verildi) {
      // This early exit has to free the button itself, since the reset after the write is not
      // reached.
      mesgul_ = false;
      hata_ = QStringLiteral("Klasöre izin verilmedi.");
      ciz();
      co_return;
    }
  }
  // The callback holds the guarded pointer rather than this, so progress reported after the box is
  // gone is dropped. Each report replaces the previous text and redraws the card.
  DiskArsivi::Ilerleme ilerleme = [ben](QString metin) {
    if (!ben) return;
    ben->mesaj_ = std::move(metin);
    ben->ciz();
  };
  const ArsivSonucu s = co_await DiskArsivi::yaz(ilerleme);
  if (!ben) co_return;
  // Reset before the redraw below, so that the write button gets its action back.
  mesgul_ = false;
  if (s.durum == QLatin1String("hata")) {
    hata_ = s.hata.value_or(QString());
  } else if (s.durum == QLatin1String("kilit")) {
    // Another device holds the write lock; this is shown as a message, not as an error, and
    // nothing is retried here.
    mesaj_ = QStringLiteral("Şu an başka bir cihaz yazıyor; biraz sonra yeniden deneyin.");
  } else if (s.durum == QLatin1String("izin")) {
    // The folder went away since it was granted: say so instead of a count.
    mesaj_.clear();
    // ENOENT is the system code for a missing file or directory. The result is dereferenced
    // unchecked, so dosyaHatasiMetni must keep returning a text for this code.
    hata_ = *isletme_panel_disk_arsivi::dosyaHatasiMetni(ENOENT);
    // Makes the redraw below label the button as asking for permission; the oku at the end then
    // replaces the value with the one it reads.
    izin_ = QStringLiteral("yok");
  } else {
    // Any other result counts as success: with yazilan at 12 the text is "12 kayıt diske yazıldı."
    mesaj_ = QString::number(s.yazilan) + QStringLiteral(" kayıt diske yazıldı.");
  }
  ciz();
  co_await oku();
}

void DiskArsiviKutusu::ciz() {
  // Comes before the new layout is created, as Qt accepts only one layout on a widget.
  ayar_ortak::temizle(govde_);
  // These three point at widgets of the previous drawing. They are nulled at once so that a branch
  // which does not create its widget leaves null and not a stale pointer.
  sec_ = nullptr;
  yazDugme_ = nullptr;
  not_ = nullptr;
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  // Without a status there is either an error card or nothing at all. A later failed read does not
  // come here, because durum_ keeps its old value.
  if (!durum_) {
    if (!hata_.isEmpty()) {
      auto *kart = new isletme_ayar_veriler::Kart(20, std::nullopt, govde_);
      auto *h = isletme_ayar_veriler::yazi(hata_, kart, ogeler::Rol::hata, {});
      h->setObjectName(QStringLiteral("hata"));
      kart->ekle(h);
      y->addWidget(kart);
    }
    // Emitted on this exit as well as at the end, so a listener hears of every completed redraw.
    Q_EMIT cizildi();
    return;
  }
  // A reference into durum_, passed on to the section builders. They run synchronously within this
  // redraw and must not keep it in the button callbacks, since oku replaces the status.
  const ArsivDurumu &a = *durum_;
  auto *kart = new isletme_ayar_veriler::Kart(20, std::nullopt, govde_);
  ustBolum(kart, a);
  kart->ekle(durumSatirlari(kart, a));
  if (a.sonHata) {
    // This error belongs to the archive status and may come with a time; hata_, drawn further
    // down, belongs to the last action or read in this box. Both can be visible together.
    QString m = QStringLiteral("⚠ ") + *a.sonHata;
    if (a.sonHataZamani)
      m += QStringLiteral(" (") + isletme_panel_disk_arsivi::kisaTarihSaat(a.sonHataZamani) +
           QStringLiteral(")");
    auto *l = isletme_ayar_veriler::yazi(m, kart, ogeler::Rol::hataSeridi,
                                         QStringLiteral("border-radius:4px;padding:8px;"));
    l->setObjectName(QStringLiteral("sonHata"));
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    kart->duzen()->addWidget(l);
  }
  // A device that is neither the main one nor a writer gets no button row while the archive is not
  // set up.
  if (a.buAna || a.kurulu || a.buYazar) dugmeSatiri(kart, a);
  // At most one note is drawn. A main device without an archive gets none, and neither does a
  // device that already writes; for them not_ stays null.
  if (!a.kurulu && !a.buAna) {
    not_ = isletme_ayar_veriler::yazi(
        QStringLiteral(
            "Arşiv yalnız ana bilgisayarda kurulur. Ana cihazınızda (ya da bu cihazı Cihazlarım'dan "
            "ana yapıp) kurun."),
        kart, ogeler::Rol::uyari, {});
    not_->setObjectName(QStringLiteral("not"));
    kart->ekle(not_);
  } else if (a.kurulu && !a.buYazar) {
    not_ = isletme_ayar_veriler::yazi(
        QStringLiteral(
            "Bu cihaz arşive yazmaz; kayıtları ana bilgisayar yazar. Aynı bilgisayardaysanız arşiv "
            "klasörünü seçip katılın."),
        kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    not_->setObjectName(QStringLiteral("not"));
    kart->ekle(not_);
  }
  if (!mesaj_.isEmpty()) {
    auto *l = isletme_ayar_veriler::yazi(mesaj_, kart, ogeler::Rol::basariKoyu, {});
    l->setObjectName(QStringLiteral("mesaj"));
    kart->ekle(l);
  }
  if (!hata_.isEmpty()) {
    auto *l = isletme_ayar_veriler::yazi(hata_, kart, ogeler::Rol::hata, {});
    l->setObjectName(QStringLiteral("hata"));
    kart->ekle(l);
  }
  y->addWidget(kart);
  Q_EMIT cizildi();
}

// The title with the state chip, and what the archive is for.
void DiskArsiviKutusu::ustBolum(isletme_ayar_veriler::Kart *kart, const ArsivDurumu &a) {
  auto *ust = new QWidget(kart);
  auto *akis = new ogeler::AkisDuzeni(ust, 8);
  akis->setContentsMargins(0, 0, 0, 0);
  auto *baslik = new QLabel(QStringLiteral("Disk arşivi"), ust);
  renk::stilVer(baslik, QStringLiteral("font-size:16px;font-weight:bold;"));
  akis->addWidget(baslik);
  auto *cipEtiketi = new QLabel(cip(), ust);
  cipEtiketi->setObjectName(QStringLiteral("cip"));
  // Follows the same priority as cip, with error and lateness sharing one look. A new state has to
  // be added in both places, or text and colour will disagree.
  const ogeler::Rol tur = !a.kurulu                  ? ogeler::Rol::uyariSeridi
                          : a.sonHata || a.gecikti() ? ogeler::Rol::hataHap
                                                     : ogeler::Rol::onayMetinSeridi;
  ogeler::rol(cipEtiketi, tur, QStringLiteral("border-radius:10px;padding:2px 8px;font-size:12px;"));
  akis->addWidget(cipEtiketi);
  kart->ekle(ust);
  // The same number is used twice in the text: with sunucuGun at 30, the server keeps records for
  // 30 days, and records older than 30 days are removed there once they are on disk.
  const QString gun = QString::number(a.sunucuGun);
  kart->ekle(isletme_ayar_veriler::yazi(
      arsivDuz(
          QStringLiteral("Geçmiş ve kayıtlar (paketler, masa hesapları, stok, muhasebe, işlem ve atama "
                         "kayıtları; bütün işletme profilleri) ana bilgisayarınızın diskine süresiz "
                         "yazılır. Sunucu kayıtları ") +
          gun + QStringLiteral(" gün tutar; diske yazılmış ve ") + gun +
          QStringLiteral(" günden eski kayıtlar sunucudan silinir, yazılmamış kayıt silinmez. Tarayıcı ve "
                         "Windows uygulaması aynı klasörü kullanır; arka planda da yazdığı için ana "
                         "bilgisayarda ")) +
          arsivKalin(QStringLiteral("Windows uygulaması")) + arsivDuz(QStringLiteral(" önerilir.")),
      kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), Qt::RichText));
}

// The lines of the state: the main device, the folder and its writers, what
// is not yet on disk.
QWidget *DiskArsiviKutusu::durumSatirlari(isletme_ayar_veriler::Kart *kart, const ArsivDurumu &a) {
  auto *satirlar = new QWidget(kart);
  auto *sy = new QVBoxLayout(satirlar);
  sy->setContentsMargins(0, 0, 0, 0);
  sy->setSpacing(4);
  {
    auto *satir = new QHBoxLayout;
    satir->setSpacing(8);
    // A missing device, a missing name and an empty name all give "yok". The type below is tested
    // separately, so it can still follow that word.
    const QString anaAd = a.ana && a.ana->ad && !a.ana->ad->isEmpty() ? *a.ana->ad : QStringLiteral("yok");
    QString m = arsivDuz(QStringLiteral("Ana cihaz: ")) + arsivKalin(anaAd);
    if (a.ana && a.ana->tur)
      m += arsivDuz(QStringLiteral(" (") + isletme_panel_disk_arsivi::arsivTurAdi(a.ana->tur) +
                    QStringLiteral(")"));
    if (a.buAna) m += arsivDuz(QStringLiteral(" · bu cihaz"));
    auto *l = isletme_ayar_veriler::yazi(m, satirlar, {}, Qt::RichText);
    l->setObjectName(QStringLiteral("anaCihaz"));
    // Kept on one line so that the link button can sit directly beside the text.
    l->setWordWrap(false);
    satir->addWidget(l);
    // The link to the device list is offered only while this device is not the main one.
    if (!a.buAna) {
      auto *bag = new QPushButton(QStringLiteral("Cihazlarım"), satirlar);
      bag->setObjectName(QStringLiteral("cihazlarim"));
      bag->setCursor(Qt::PointingHandCursor);
      // Keeps Enter in a surrounding dialog from triggering this button.
      bag->setAutoDefault(false);
      ogeler::rol(bag, ogeler::Rol::altiCiziliBaglanti, QStringLiteral("QPushButton{padding:0;}"));
      connect(bag, &QPushButton::clicked, this, [this] {
        if (cihazlarimiAc_) cihazlarimiAc_();
      });
      satir->addWidget(bag);
    }
    satir->addStretch();
    sy->addLayout(satir);
  }
  // Folder, last write and writers appear only for an archive that is set up; the count of
  // unwritten records below is shown in either case.
  if (a.kurulu) {
    QString m = arsivDuz(QStringLiteral("Klasör: ")) + arsivKalin(a.klasor.value_or(QString())) +
                arsivDuz(QStringLiteral(" · son yazım ")) +
                arsivDuz(a.sonYazim ? isletme_panel_disk_arsivi::kisaTarihSaat(a.sonYazim)
                                    : QStringLiteral("henüz yok"));
    if (a.sonYazan) m += arsivDuz(QStringLiteral(" (") + *a.sonYazan + QStringLiteral(")"));
    auto *l = isletme_ayar_veriler::yazi(m, satirlar, {}, Qt::RichText);
    l->setObjectName(QStringLiteral("klasor"));
    sy->addWidget(l);
    QStringList yazarlar;
    for (const ArsivCihazi &c : a.yazarlar)
      yazarlar << c.ad.value_or(QStringLiteral("?")) + QStringLiteral(" (") +
                      isletme_panel_disk_arsivi::arsivTurAdi(c.tur) +
                      (c.bu ? QStringLiteral(", bu cihaz") : QString()) + QStringLiteral(")");
    auto *yl = isletme_ayar_veriler::yazi(
        QStringLiteral("Yazan cihazlar: ") + yazarlar.join(QStringLiteral(", ")), satirlar);
    yl->setObjectName(QStringLiteral("yazarlar"));
    sy->addWidget(yl);
  }
  {
    QString m = arsivDuz(QStringLiteral("Diske yazılmamış: ")) + arsivKalin(QString::number(a.bekleyen)) +
                arsivDuz(QStringLiteral(" kayıt"));
    // The age of the oldest record is added only when the status has one, so a count of 0 can
    // stand alone.
    if (a.enEskiBekleyen)
      m += arsivDuz(QStringLiteral(" · en eskisi ") +
                    isletme_panel_disk_arsivi::kisaTarihSaat(a.enEskiBekleyen));
    auto *l = isletme_ayar_veriler::yazi(m, satirlar, {}, Qt::RichText);
    l->setObjectName(QStringLiteral("bekleyen"));
    sy->addWidget(l);
  }
  return satirlar;
}

// The buttons: choose the folder (set up, move or join) and write now.
void DiskArsiviKutusu::dugmeSatiri(isletme_ayar_veriler::Kart *kart, const ArsivDurumu &a) {
  auto *satir = new QWidget(kart);
  auto *ak = new ogeler::AkisDuzeni(satir, 8);
  ak->setContentsMargins(0, 0, 0, 0);
  // The button actions hold this guard, so a press handled after the box is gone does nothing.
  QPointer<DiskArsiviKutusu> ben(this);
  if (a.buAna || a.kurulu) {
    // One action, sec, under three labels: set up when there is no archive, move when this device
    // already writes, join when the archive exists but this device does not write to it.
    const QString m = !a.kurulu   ? QStringLiteral("Arşiv klasörü seç ve kur")
                      : a.buYazar ? QStringLiteral("Yeni disk / klasör seç")
                                  : QStringLiteral("Arşiv klasörünü seç (katıl)");
    sec_ = isletme_ayar_veriler::dugme(
        m,
        [ben] {
          if (ben) ben->sec();
        },
        true, satir);
    sec_->setObjectName(QStringLiteral("sec"));
    ak->addWidget(sec_);
  }
  if (a.buYazar) {
    // Both labels lead to yaz, which asks for the permission first if it is missing; the label
    // only tells the user in advance.
    const QString m = izin_ == QLatin1String("granted") ? QStringLiteral("Şimdi yaz")
                                                        : QStringLiteral("Klasöre izin ver ve yaz");
    // Stays empty while a write is running, so the button is still drawn but has nothing to call.
    std::function<void()> eylem;
    if (!mesgul_)
      eylem = [ben] {
        if (ben) ben->yaz();
      };
    yazDugme_ = isletme_ayar_veriler::dugme(m, eylem, false, satir);
    yazDugme_->setObjectName(QStringLiteral("yaz"));
    ak->addWidget(yazDugme_);
  }
  kart->ekle(satir);
}
