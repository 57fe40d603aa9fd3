#include "servis/ses_cikisi.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QtEndian>

namespace {
// The sink and the buffer of the sound that may still be playing; they are
// replaced only after the new one has been set up.
QPointer<QAudioSink> _calan;
QPointer<QBuffer> _tampon;
}  // namespace

bool ses_cikisi::cihazVar() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool ses_cikisi::oynat(const QByteArray &wav) {
  if (wav.size() < 44 || !wav.startsWith("RIFF") || !QCoreApplication::instance()) return false;
  const QAudioDevice cihaz = QMediaDevices::defaultAudioOutput();
  if (cihaz.isNull()) return false;
  QAudioFormat bicim;
  bicim.setSampleRate(qFromLittleEndian<quint32>(wav.constData() + 24));
  bicim.setChannelCount(1);
  bicim.setSampleFormat(QAudioFormat::Int16);
  if (!cihaz.isFormatSupported(bicim)) return false;
  if (_calan) {
    _calan->stop();
    _calan->deleteLater();
  }
  if (_tampon) _tampon->deleteLater();
  auto *tampon = new QBuffer(QCoreApplication::instance());
  tampon->setData(wav.mid(44));
  tampon->open(QIODevice::ReadOnly);
  auto *calan = new QAudioSink(cihaz, bicim, QCoreApplication::instance());
  _calan = calan;
  _tampon = tampon;
  calan->start(tampon);
  return calan->error() == QAudio::NoError;
}
