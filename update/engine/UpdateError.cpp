/*
 * Gives each UpdateError a short sentence for the user; every case returns a string literal, so
 * the pointer stays valid for the whole run and is never freed.
 */
#include "update/engine/UpdateError.h"

const char *describe(UpdateError error) {
  switch (error) {
  case UpdateError::NotConfigured:
    return "no valid feed address or public key was built into the program";
  case UpdateError::NotHttps:
    return "the address does not use https";
  case UpdateError::InsecureRedirect:
    return "the server redirected to an address that does not use https";
  case UpdateError::TooManyRedirects:
    return "the server redirected too many times";
  case UpdateError::TlsFailure:
    return "the server's certificate could not be verified";
  // The stall timer of a transfer raises Timeout, so the sentence speaks of a stall, not of a
  // total time.
  case UpdateError::Timeout:
    return "the transfer stalled";
  case UpdateError::DeadlineExceeded:
    return "the update feed did not arrive in time";
  case UpdateError::TooSlow:
    return "the update archive arrived too slowly";
  case UpdateError::NetworkFailure:
    return "the transfer failed";
  case UpdateError::FeedTooLarge:
    return "the update feed is too large";
  // The appcast reader raises this and EntityReference as soon as such a token appears, before
  // acting on it.
  case UpdateError::DocumentType:
    return "the update feed carries a document type declaration";
  case UpdateError::EntityReference:
    return "the update feed refers to an undeclared entity";
  case UpdateError::MalformedFeed:
    return "the update feed is not a well-formed appcast";
  // Raised only for an item meant for this system or for every system; a faulty item for another
  // system is left out instead.
  case UpdateError::MalformedItem:
    return "an update in the feed has no usable version or archive address";
  case UpdateError::UnsignedFeed:
    return "the update feed is not signed";
  case UpdateError::MalformedFeedSignature:
    return "the update feed's signature is malformed";
  case UpdateError::BadFeedSignature:
    return "the update feed's signature is not valid";
  case UpdateError::FeedExpired:
    return "the update feed is out of date";
  case UpdateError::NoItemForSystem:
    return "the update feed has no update for this system";
  case UpdateError::ArchiveTooLarge:
    return "the update archive is too large";
  case UpdateError::LengthMismatch:
    return "the update archive's size differs from the announced length";
  case UpdateError::MissingSignature:
    return "the update archive is not signed";
  case UpdateError::MalformedSignature:
    return "the update archive's signature is malformed";
  case UpdateError::BadSignature:
    return "the update archive's signature is not valid";
  // writeFailure gives this for ENOSPC and EDQUOT alike, with the folder as its detail.
  case UpdateError::DiskFull:
    return "no space is left in the folder the update archive is written to";
  case UpdateError::WriteFailed:
    return "the update archive could not be written";
  case UpdateError::Cancelled:
    return "the transfer was cancelled";
  case UpdateError::NoUpdateChosen:
    return "no update has been found to download";
  case UpdateError::ModuleUnavailable:
    return "the updater's module cannot be loaded";
  }
  // Reached only for a value outside the listed cases; with no default label, a compiler's switch
  // warnings can flag an enumerator left without a case.
  return "unknown update error";
}
