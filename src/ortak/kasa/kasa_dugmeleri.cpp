/*
 * Builds the register's two ready-made keys, each of which starts a dialog coroutine through
 * bilesenler::arkada when pressed. The purchase key passes its stored business code and name
 * along. The invoice key is also tied to a source id: kaynakIdAyarla stores the id and sets the
 * enabled state together, and the click handler passes a copy of that id to the dialog.
 */
#include "ortak/kasa/kasa_dugmeleri.h"

#include <QPointer>

#include "ortak/kasa/kasa_alim.h"
#include "ortak/kasa/kasa_fatura_penceresi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"

AlimDugmesi::AlimDugmesi(QString firmaKodu, QString firmaAdi, QWidget *ust)
    : KasaTusu(QStringLiteral("↩ Alım"), {}, tema::renk(tema::Rol::yuzey), tema::renk(tema::Rol::metin), 56,
               18, QStringLiteral("Müşteriden ürün alımı / iade"), ust),
      firmaKodu_(std::move(firmaKodu)),
      firmaAdi_(std::move(firmaAdi)) {
  setObjectName(QStringLiteral("alimDugmesi"));
  // Set here and not in the base initialiser, because the action reads members that exist only
  // once the base is built.
  eylemAyarla([this] { bilesenler::arkada(kasa_alim::alimFormuAc(this, firmaKodu_, firmaAdi_), this); });
}

// Delegates with the see-through role. An empty `olcu` selects the default radius and padding; any
// other text replaces that whole string.
FaturaKesDugmesi::FaturaKesDugmesi(QString firmaKodu, QString kaynak, std::optional<QString> kaynakId,
                                   std::function<void()> sonra, const QString &olcu, QWidget *ust)
    : FaturaKesDugmesi(
          std::move(firmaKodu), std::move(kaynak), std::move(kaynakId), std::move(sonra),
          ogeler::Rol::saydamCizgili,
          olcu.isEmpty() ? QStringLiteral("QPushButton{border-radius:8px;padding:8px 12px;}") : olcu, ust) {}

FaturaKesDugmesi::FaturaKesDugmesi(QString firmaKodu, QString kaynak, std::optional<QString> kaynakId,
                                   std::function<void()> sonra, tema::OgeRolu rol, const QString &olcu,
                                   QWidget *ust)
    : QPushButton(QStringLiteral("Fatura kes"), ust),
      firmaKodu_(std::move(firmaKodu)),
      kaynak_(std::move(kaynak)),
      sonra_(std::move(sonra)) {
  setObjectName(QStringLiteral("faturaKesDugmesi"));
  setToolTip(QStringLiteral("e-Arşiv / e-Fatura kes"));
  ogeler::rol(this, rol, olcu);
  // Goes through the setter so that the key starts disabled when it has no id.
  kaynakIdAyarla(std::move(kaynakId));
  connect(this, &QPushButton::clicked, this, [this] {
    if (!kaynakId_ || kaynakId_->isEmpty()) return;
    // The lambda captures nothing: its arguments live in the coroutine, which may outlast this
    // handler. The QPointer shows after the wait whether the key still exists.
    auto ac = [](QPointer<FaturaKesDugmesi> ben, QString kod, QString kaynak, QString id) -> QCoro::Task<> {
      const std::optional<bool> r = co_await kasa_fatura::faturaPenceresiAc(ben, kod, kaynak, id);
      if (ben && r && *r && ben->sonra_) ben->sonra_();
    };
    bilesenler::arkada(ac(this, firmaKodu_, kaynak_, *kaynakId_), this);
  });
}

// No id and an empty id both disable the key.
void FaturaKesDugmesi::kaynakIdAyarla(std::optional<QString> kaynakId) {
  kaynakId_ = std::move(kaynakId);
  setEnabled(kaynakId_ && !kaynakId_->isEmpty());
}
