#include "TextMessagesTestSupport.h"

#include "core/registry/MessageClass.h"

using namespace client_server_protocol;

namespace {

// Every type of the family has its class in the factory, under the type's own name;
// the answers of the error-reply requests build error responses.
TEST(TextMessagesAndAttachmentsRegistration, everyTypeOfTheFamilyHasItsClass)
{
    int count = 0;
    for (const short id : NetworkMessageType::all().values()) {
        const NetworkMessageType type = NetworkMessageType::fromInt(id);
        if (type.family() != NetworkMessageType::Family::TextMessagesAndAttachments)
            continue;
        ++count;
        SCOPED_TRACE(type.name().toStdString());
        const registry::MessageClass *messageClass = registry::findMessageClass(type);
        ASSERT_TRUE(messageClass);
        EXPECT_EQ(QString::fromLatin1(messageClass->name), type.name());
        const bool answersErrorReplyRequest =
            type.kind() == NetworkMessageType::Kind::Response && type.requestType().hasErrorResponse();
        if (answersErrorReplyRequest) {
            EXPECT_TRUE(messageClass->createErrorResponse);
        }
    }
    EXPECT_EQ(count, 74);
}

} // namespace
