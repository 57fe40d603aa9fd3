/*
 * Shows a note until its business closes it, with the closed state kept in KaliciDurum under a key
 * made from the business code. The constructor reads that flag into _kapali, and _kapat writes it
 * and sets _kapali for the running widget. Visibility and both size hints consult _kapali, so it
 * has to be set before the widget is hidden or its layout is asked to measure again.
 */
#include "ortak/ekip/calisan_notu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/ogeler/rol.h"
#include "zemvar/kalici_durum.h"

namespace {
// Escapes the text before adding the tags, so the only markup in the paragraph is the bold added
// here.
QString kalin(const QString &s) { return QStringLiteral("<b>") + s.toHtmlEscaped() + QStringLiteral("</b>"); }
QString duz(const QString &s) { return s.toHtmlEscaped(); }
}  // namespace

QString CalisanUygulamasiNotu::anahtar(const QString &kod) {
  return QStringLiteral("calisanUygulamasiNotu:") + kod;
}

CalisanUygulamasiNotu::CalisanUygulamasiNotu(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("calisanNotu"));
  // Reads through kod_, since the parameter was moved from in the initialiser list.
  _kapali = KaliciDurum::oku(anahtar(kod_));
  ogeler::rol(this, ogeler::Rol::bilgiKenarli, QStringLiteral("#calisanNotu{border-radius:10px;}"));
  auto *satir = new QHBoxLayout(this);
  satir->setContentsMargins(12, 10, 8, 10);
  satir->setSpacing(10);
  auto *simge = new QLabel(QStringLiteral("📱"), this);
  ogeler::rol(simge, ogeler::Rol::bilgiMetni, QStringLiteral("font-size:20px;"));
  satir->addWidget(simge, 0, Qt::AlignTop);

  auto *sutun = new QVBoxLayout;
  sutun->setSpacing(4);
  auto *baslik = new QLabel(QStringLiteral("Her çalışan uygulamayı kurar"), this);
  baslik->setObjectName(QStringLiteral("notBasligi"));
  baslik->setTextFormat(Qt::PlainText);
  ogeler::rol(baslik, ogeler::Rol::bilgiMetni, QStringLiteral("font-weight:bold;"));
  sutun->addWidget(baslik);
  const QString q = QStringLiteral("\"");
  const QString metin =
      duz(QStringLiteral("Kuryeler ve çalışanlar ")) + kalin(QStringLiteral("Velnora Çalışan")) +
      duz(QStringLiteral(" uygulamasını kendi telefonuna ya da şirket cihazına kurar ve ")) +
      kalin(QStringLiteral("kendi e-posta / şifresiyle")) +
      duz(QStringLiteral(" girer. Mesai başlatma / bitirme, mesai saatleri, görevler ve iç mesajlaşma bu "
                         "uygulamadan yürür. Uygulamadan ") +
          q + QStringLiteral("Firma ekle") + q +
          QStringLiteral(
              " ile katılan çalışan, uygulamasında seçili iş türüyle Çalışanlar'a otomatik eklenir; "
              "burada türünü değiştirirseniz uygulaması açılışta yeni türe geçer ve bildirim alır. "
              "Uygulama kurmayan çalışanın giriş / çıkışını Çalışanlar'dan ") +
          q + QStringLiteral("Mesai başlat / bitir") + q +
          QStringLiteral(" ile siz yapabilirsiniz. Şirket cihazında her çalışan vardiyasında kendi hesabıyla "
                         "girip çıkar (Ayarlar › Cihazlarım)."));
  auto *paragraf = new QLabel(metin, this);
  paragraf->setObjectName(QStringLiteral("notMetni"));
  // Needed for the bold parts to show; every piece of metin has passed through kalin or duz, so
  // its quotation marks arrive escaped.
  paragraf->setTextFormat(Qt::RichText);
  paragraf->setWordWrap(true);
  ogeler::rol(paragraf, ogeler::Rol::bilgiMetni);
  sutun->addWidget(paragraf);
  satir->addLayout(sutun, 1);

  kapat_ = new QToolButton(this);
  kapat_->setObjectName(QStringLiteral("notuKapat"));
  kapat_->setText(QStringLiteral("✕"));
  kapat_->setToolTip(QStringLiteral("Kapat"));
  kapat_->setAutoRaise(true);
  connect(kapat_, &QToolButton::clicked, this, [this] { _kapat(); });
  satir->addWidget(kapat_, 0, Qt::AlignTop);

  // A closed note takes no room in its parent's layout.
  if (_kapali) setVisible(false);
}

// show() ends up here too, so a later show() from the page cannot bring a closed note back. Hiding
// passes through unchanged.
void CalisanUygulamasiNotu::setVisible(bool gorunur) { QFrame::setVisible(gorunur && !_kapali); }

// Zero while closed, for a caller that asks the widget for its size directly and not through a
// layout that skips hidden widgets.
QSize CalisanUygulamasiNotu::sizeHint() const { return _kapali ? QSize(0, 0) : QFrame::sizeHint(); }
QSize CalisanUygulamasiNotu::minimumSizeHint() const {
  return _kapali ? QSize(0, 0) : QFrame::minimumSizeHint();
}

// The flag is stored first, then _kapali is set so that the size hints are already zero when
// updateGeometry makes the parent layout measure again.
void CalisanUygulamasiNotu::_kapat() {
  KaliciDurum::yaz(anahtar(kod_), true);
  _kapali = true;
  hide();
  updateGeometry();
}
