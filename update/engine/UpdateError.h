#pragma once

// Every way a check or a download can be refused. The engine never hands on
// an archive after any of them.
enum class UpdateError {
  NotConfigured,          // no valid feed address or public key was built in
  NotHttps,               // a feed or archive address that is not https
  InsecureRedirect,       // a redirect to an address that is not https
  TooManyRedirects,       // a redirect chain longer than the engine follows
  TlsFailure,             // the server's certificate or the TLS handshake failed
  Timeout,                // the transfer stalled
  DeadlineExceeded,       // the feed did not arrive whole in its time
  TooSlow,                // the archive arrived slower than the floor over the window
  NetworkFailure,         // any other transfer or HTTP failure
  FeedTooLarge,           // the feed exceeds its size cap
  DocumentType,           // the feed carries a document type declaration
  EntityReference,        // the feed refers to an entity that is not predefined
  MalformedFeed,          // not well-formed XML, or not an RSS appcast
  MalformedItem,          // an item without a usable version or enclosure
  UnsignedFeed,           // the feed carries no signature of its own
  MalformedFeedSignature, // the feed's signature is not 64 bytes of base64
  BadFeedSignature,       // the feed's signature does not match the feed and key
  FeedExpired,            // the feed is past its expiry: it says nothing any more
  NoItemForSystem,        // no item of the feed is meant for this system
  ArchiveTooLarge,        // the announced archive exceeds its size cap
  LengthMismatch,         // the archive's size differs from its announced length
  MissingSignature,       // the item carries no signature
  MalformedSignature,     // the signature is not 64 bytes of base64
  BadSignature,           // the signature does not match the archive and key
  DiskFull,               // no space left where the archive is written
  WriteFailed,            // the archive could not be written to its folder
  Cancelled,              // the caller cancelled the transfer
  NoUpdateChosen,         // a download was asked before an update was found
  ModuleUnavailable,      // the update module is missing or cannot be loaded
};

// A short English description, for logs and for composing messages.
const char *describe(UpdateError error);
