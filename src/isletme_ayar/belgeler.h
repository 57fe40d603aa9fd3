// The documents card of the profile section: the documents a business must
// provide, which of them are uploaded, and a button per document that
// uploads a photo or scan of it. The upload itself runs in the profile
// section; the card reports which document was asked for.
#pragma once
#include <QFrame>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/json.h"

class QLabel;
class QVBoxLayout;

namespace belgeler {

// "belgeAdlari" as texts, or the four default names when the profile has no
// such list.
QStringList gerekenler(const Json &firma);
// "belgeler" as a set of texts (a list's entries, or a map's keys).
QSet<QString> yuklenenler(const Json &firma);
// The name shown for a document name (unknown names unchanged).
QString gorunenAd(const QString &ad);

}  // namespace belgeler

class BelgelerKarti : public QFrame {
  Q_OBJECT
 public:
  explicit BelgelerKarti(QString isletmeKodu, QWidget *ust = nullptr);
  // Redraws from the firm profile; `mesgul` disables the upload buttons.
  void ayarla(const Json &firma, bool mesgul);

  QLabel *baslik() const { return baslik_; }
  QLabel *eksikNotu() const { return eksikNotu_; }
  // The readiness checklist's place ("alim" + uploaded count), or nothing
  // for an agency.
  QWidget *alimDurumu() const { return alim_; }

 Q_SIGNALS:
  void yukle(QString ad);

 private:
  QString kod_;
  QLabel *baslik_ = nullptr;
  QFrame *liste_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
  QLabel *eksikNotu_ = nullptr;
  QWidget *alim_ = nullptr;
  QVBoxLayout *dikey_ = nullptr;
};
