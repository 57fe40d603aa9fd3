/*
 * Lets the user send a problem description to the backend from a collapsible box and shows the
 * program's version under it. The version lives in function-static state shared by all boxes: the
 * first caller of surum() sends the request, callers that come meanwhile wait for a counter
 * signal, and later ones read the stored answer. The box keeps its own state in plain fields, and
 * ciz() carries them into the widgets, so a change of acik_, durum_ or surum_ is followed by
 * ciz(). Its two coroutines hold a QPointer, because the box can be destroyed while they wait.
 */
#include "isletme_ayar/isletme_ayar_sorun.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_isletme_ortak.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/yapilandirma.h"
#include "tema/yazi_tipi.h"
#include "veri/gozlenen.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/oturum.h"

namespace isletme_ayar_sorun {

namespace {
// This program's identifier in reverse-domain form: the build setting
// VELNORA_UYGULAMA_PAKETI, overridden by the environment variable of that name.
QString uygulamaPaketi() {
  const QString ortam = qEnvironmentVariable("VELNORA_UYGULAMA_PAKETI");
  return ortam.isEmpty() ? QStringLiteral(VELNORA_YAPI_UYGULAMA_PAKETI) : ortam;
}

// An empty cevap means no answer yet, and soruluyor then tells whether one is on its way. A cevap
// holding an empty string is an answer too, the one left by a failed look-up.
struct SurumDurumu {
  std::optional<QString> cevap;
  bool soruluyor = false;
  int sorulma = 0;
};
// Raised when the pending answer has come.
GozlenenSayac &surumGeldi() {
  static GozlenenSayac s;
  return s;
}
// The object is assigned over but not replaced, so a reference held across a co_await stays valid.
SurumDurumu &surumDurumu() {
  static SurumDurumu d;
  return d;
}

// A QCoro task runs at once up to its first suspension, so soruluyor is set before a second box
// can call surum().
QCoro::Task<> surumSor() {
  SurumDurumu &d = surumDurumu();
  d.soruluyor = true;
  ++d.sorulma;
  QString s;
  try {
    const QString paket = uygulamaPaketi();
    // "1.4.2" becomes "v1.4.2"; without a value s stays empty.
    if (const auto ad = co_await isletme_ayar_arka::uygulamaSurumu(paket)) s = QStringLiteral("v") + *ad;
  } catch (...) {
    // A failed look-up leaves the version empty for the rest of the run.
  }
  // The answer must be stored before the counter is raised: woken callers test cevap again and
  // would go back to waiting for a signal that does not come twice.
  d.cevap = s;
  d.soruluyor = false;
  surumGeldi().artir();
}
}  // namespace

QCoro::Task<QString> surum() {
  SurumDurumu &d = surumDurumu();
  if (!d.cevap) {
    if (!d.soruluyor) {
      co_await surumSor();
    } else {
      while (!surumDurumu().cevap) co_await qCoro(&surumGeldi(), &GozlenenSayac::degisti);
    }
  }
  co_return surumDurumu().cevap.value_or(QString());
}

// Clears the count along with the answer. A request under way is not stopped and still stores its
// result here.
void _surumuUnut() { surumDurumu() = SurumDurumu{}; }
int _surumSorulma() { return surumDurumu().sorulma; }

}  // namespace isletme_ayar_sorun

SorunBildirKutusu::SorunBildirKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("SorunBildirKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);

  auto *ust_ = new QPushButton(
      yazi_tipi::yedekli(QStringLiteral("🛠  Sorun bildir"), QStringLiteral("Sorun bildir")));
  ust_->setObjectName(QStringLiteral("baslik"));
  ust_->setCursor(Qt::PointingHandCursor);
  ogeler::rol(ust_, ogeler::Rol::hataKutusu,
              QStringLiteral("text-align:left;padding:10px 12px;border-radius:8px;font-weight:600;"));
  connect(ust_, &QPushButton::clicked, this, [this] { ac(!acik_); });

  form_ = new QWidget;
  auto *fy = new QVBoxLayout(form_);
  fy->setContentsMargins(0, 0, 0, 0);
  fy->setSpacing(8);
  aciklama_ = new QPlainTextEdit(form_);
  aciklama_->setObjectName(QStringLiteral("aciklama"));
  aciklama_->setPlaceholderText(QStringLiteral("Sorununuzu kısaca açıklayın (hangi sayfa, ne oldu)"));
  aciklama_->setTabChangesFocus(true);
  aciklama_->setFixedHeight(aciklama_->fontMetrics().lineSpacing() * 4 + 24);
  fy->addWidget(aciklama_);
  auto *gonder = new QPushButton(QStringLiteral("Gönder"), form_);
  gonder->setObjectName(QStringLiteral("gonder"));
  ogeler::rol(gonder, ogeler::Rol::birincil);
  connect(gonder, &QPushButton::clicked, this, [this] { _gonder(); });
  fy->addWidget(gonder, 0, Qt::AlignLeft);
  durumEtiketi_ = new QLabel(form_);
  durumEtiketi_->setObjectName(QStringLiteral("durum"));
  durumEtiketi_->setTextFormat(Qt::PlainText);
  durumEtiketi_->setWordWrap(true);
  ogeler::rol(durumEtiketi_, ogeler::Rol::ikincil);
  fy->addWidget(durumEtiketi_);

  surumEtiketi_ = new QLabel;
  surumEtiketi_->setObjectName(QStringLiteral("surum"));
  // The version comes from the backend, so it is shown literally and not read as markup.
  surumEtiketi_->setTextFormat(Qt::PlainText);
  surumEtiketi_->setAlignment(Qt::AlignHCenter);
  ogeler::rol(surumEtiketi_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  // QLabel has no signal for a press, so the box watches the label's mouse events in eventFilter.
  surumEtiketi_->installEventFilter(this);

  dis->addWidget(new GolgeliKart({ust_, form_, surumEtiketi_}, 8, 20, 12, this));
  ciz();
  // Comes last because with a stored answer the coroutine can run straight through to ciz(), which
  // needs the labels and the form.
  surumOku();
}

QCoro::Task<> SorunBildirKutusu::surumOku() {
  QPointer<SorunBildirKutusu> ben(this);
  const QString s = co_await isletme_ayar_sorun::surum();
  // The answer is held in a local until this test; before it no member may be touched.
  if (!ben) co_return;
  surum_ = s;
  ciz();
}

// Only the visibility changes, so typed text and the last status survive closing and reopening.
void SorunBildirKutusu::ac(bool acik) {
  acik_ = acik;
  ciz();
}

void SorunBildirKutusu::ciz() {
  form_->setVisible(acik_);
  durumEtiketi_->setText(durum_);
  // Hidden while empty, so that the label takes no room in the form.
  durumEtiketi_->setVisible(!durum_.isEmpty());
  const QString sistem = metin::sistemAdi();
  surumEtiketi_->setText(QStringLiteral("Sürüm ") + surum_ +
                         (sistem.isEmpty() ? QString() : QStringLiteral(" · ") + sistem));
}

// Copies just "v1.4.2", without the word before it or the system name; an empty version leaves the
// clipboard as it was.
void SorunBildirKutusu::surumuKopyala() {
  if (surum_.isEmpty()) return;
  QGuiApplication::clipboard()->setText(surum_);
}

bool SorunBildirKutusu::eventFilter(QObject *nesne, QEvent *olay) {
  // A long press (half a second or more) on the version line copies it.
  static QElapsedTimer basili;
  if (nesne == surumEtiketi_) {
    if (olay->type() == QEvent::MouseButtonPress) basili.start();
    // The time is measured on release, so holding the button does not copy until it is let go.
    // Invalidating the timer keeps one press from copying twice.
    if (olay->type() == QEvent::MouseButtonRelease && basili.isValid() && basili.elapsed() >= 500) {
      basili.invalidate();
      surumuKopyala();
    }
  }
  // The base class returns false here, so the label still receives the event.
  return QWidget::eventFilter(nesne, olay);
}

QCoro::Task<> SorunBildirKutusu::_gonder() {
  QPointer<SorunBildirKutusu> ben(this);
  const QString aciklama = aciklama_->toPlainText().trimmed();
  if (aciklama.isEmpty()) {
    durum_ = QStringLiteral("Açıklama girin.");
    ciz();
    co_return;
  }
  durum_ = QStringLiteral("Gönderiliyor...");
  ciz();
  const QString eposta = Oturum::eposta().value_or(QString());
  bool tamam = true;
  try {
    // A failure only sets a flag, so that both outcomes pass the test of ben before the box is
    // changed.
    co_await isletme_ayar_arka::sorunBildir(kod_, aciklama, eposta);
  } catch (...) {
    tamam = false;  // the fixed text below tells the user, whatever the cause
  }
  if (!ben) co_return;
  if (tamam) {
    // The text is cleared only on success; after a failure it stays for another try.
    aciklama_->clear();
    durum_ = QStringLiteral("Bildiriminiz alındı.");
  } else {
    durum_ = QStringLiteral("Bildirim gönderilemedi. Bağlantınızı kontrol edin.");
  }
  ciz();
}
