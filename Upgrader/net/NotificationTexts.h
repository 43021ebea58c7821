#pragma once
// The texts the connection posts. They are narrow texts in code page 949 whatever the
// system's code page is, so the Korean ones are kept as their code page 949 bytes.
namespace kd::net::text {

constexpr char kConnected[] = "Connected to server";
constexpr char kDisconnected[] = "Disconnected from server";
constexpr char kStopCalled[] = "CAsyncConnection::Stop Disconnect called";
// "The asynchronous thread has started"
constexpr char kThreadStarted[] =
    "\xBA\xF1\xB5\xBF\xB1\xE2 \xBE\xB2\xB7\xB9\xB5\xE5\xB0\xA1 \xBD\xC3\xC0\xDB\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9";
// "The asynchronous thread has ended"
constexpr char kThreadEnded[] =
    "\xBA\xF1\xB5\xBF\xB1\xE2 \xBE\xB2\xB7\xB9\xB5\xE5\xB0\xA1 \xC1\xBE\xB7\xE1\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9";
// "The asynchronous thread cannot be created"
constexpr char kThreadNotCreated[] =
    "\xBA\xF1\xB5\xBF\xB1\xE2 \xBE\xB2\xB7\xB9\xB5\xE5\xB8\xA6 \xBB\xFD\xBC\xBA\xC7\xD2 \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9";
// "The login process starts"
constexpr char kLoginStarts[] =
    "\xB7\xCE\xB1\xD7\xC0\xCE \xB0\xFA\xC1\xA4\xC0\xBB \xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9";
// "The login process ends"
constexpr char kLoginEnds[] = "\xB7\xCE\xB1\xD7\xC0\xCE \xB0\xFA\xC1\xA4\xC0\xBB \xB8\xB6\xC4\xA8\xB4\xCF\xB4\xD9";
// "AUTH_ERR_SEND" and "a communication failure has occurred"
constexpr char kSendError[] =
    "AUTH_ERR_SEND\xC5\xEB\xBD\xC5 \xC0\xE5\xBE\xD6\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9";

}  // namespace kd::net::text
