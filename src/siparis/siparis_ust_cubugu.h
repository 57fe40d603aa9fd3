// The order board's top bar: the order microphone, the phone line, this
// computer's sounds, WhatsApp and the receipt printer; compact on the board,
// a row of equal buttons in the register.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class SiparisUstCubugu : public QWidget {
  Q_OBJECT
 public:
  using Soylendi = std::function<void(QString)>;
  SiparisUstCubugu(QString kod, bool genis, Soylendi soylendi = {}, QWidget *ust = nullptr);
};

namespace siparisler {
// The WhatsApp web client's address (a setting of the build).
QString whatsappAdresi();
}  // namespace siparisler
