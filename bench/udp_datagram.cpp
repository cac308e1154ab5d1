// Cost of one Opus frame through the UDP datagram form, written by the client and
// read by the server. The baseline does the cipher work alone on the same bytes: a
// fresh IV, then aes-256-ctr over the plaintext one way and back through one reused
// OpenSSL context, with no message, list or session handling.
#include "crypto/AesCrypt.h"
#include "udp/UdpDatagram.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace {

const QByteArray key = QByteArray::fromHex("8899aabbccddeeff00112233445566778899aabbccddeeff0011223344556677");
const QByteArray sessionId(32, 's');

client_server_protocol::TransmitOpusFrameCommand opusFrame()
{
    // 20 ms of 48 kHz Opus at 64 kbit/s.
    return client_server_protocol::TransmitOpusFrameCommand(-1, OmbrixAudioFrame(QByteArray(160, 'o'), 1, 960));
}

void BM_CipherAloneSealAndOpen(benchmark::State &state)
{
    AesCrypt crypt; // loads the same algorithms
    const auto command = opusFrame();
    ArgList plaintextList;
    plaintextList.appendByteArray(sessionId);
    plaintextList.appendByteArray(command.toByteArray(false));
    const QByteArray plaintext = plaintextList.data();
    const int n = int(plaintext.size());
    EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "aes-256-ctr", nullptr);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, 1, nullptr);
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *in = reinterpret_cast<const unsigned char *>(plaintext.constData());
    std::vector<unsigned char> sealed(16 + n + 32), opened(n + 32);
    int length = 0;
    for (auto _ : state) {
        RAND_bytes(sealed.data(), 16);
        EVP_CipherInit_ex2(ctx, nullptr, k, sealed.data(), 1, nullptr);
        EVP_CipherUpdate(ctx, sealed.data() + 16, &length, in, n);
        EVP_CipherFinal_ex(ctx, sealed.data() + 16 + length, &length);
        EVP_CipherInit_ex2(ctx, nullptr, k, sealed.data(), 0, nullptr);
        EVP_CipherUpdate(ctx, opened.data(), &length, sealed.data() + 16, n);
        EVP_CipherFinal_ex(ctx, opened.data() + length, &length);
        benchmark::DoNotOptimize(opened.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CipherAloneSealAndOpen);

void BM_ClientDatagramWriteAndServerRead(benchmark::State &state)
{
    AesCrypt crypt;
    const auto command = opusFrame();
    for (auto _ : state) {
        const QByteArray datagram = UdpDatagram::writeClientDatagram(crypt, key, sessionId, command);
        auto message = UdpDatagram::readClientDatagram(crypt, datagram, key, sessionId);
        benchmark::DoNotOptimize(message.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClientDatagramWriteAndServerRead);

} // namespace
